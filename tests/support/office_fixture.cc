/*
 * Swaps the current runtime's office factory for a recording one and back, ending the running
 * office before each swap so that none outlives its factory.
 */
#include "support/office_fixture.h"

#include "host/office/office.h"
#include "host/runtime/runtime.h"

namespace zyl::test {

RecordingOffice::RecordingOffice()
    : runtime_(host::Runtime::Current()), recording_(std::make_shared<host::Recording>()) {
  runtime_.EndOffice();
  runtime_.services().office = host::RecordingFactory(recording_);
}

RecordingOffice::~RecordingOffice() {
  runtime_.EndOffice();
  runtime_.services().office = nullptr;
}

LiveOffice::~LiveOffice() { host::EndRunOffice(); }

}  // namespace zyl::test
