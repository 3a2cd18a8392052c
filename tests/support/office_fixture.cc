#include "support/office_fixture.h"

#include "host/office/office.h"

namespace zyl::test {

RecordingOffice::RecordingOffice() : recording_(std::make_shared<host::Recording>()) {
  host::SetOfficeFactoryForTests(host::RecordingFactory(recording_));
}

RecordingOffice::~RecordingOffice() { host::SetOfficeFactoryForTests(nullptr); }

LiveOffice::~LiveOffice() { host::EndRunOffice(); }

}  // namespace zyl::test
