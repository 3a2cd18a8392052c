#ifndef ZYL_TESTS_SUPPORT_OFFICE_FIXTURE_H_
#define ZYL_TESTS_SUPPORT_OFFICE_FIXTURE_H_

#include <memory>

#include "host/runtime/runtime.h"
#include "host/testing/office_recording.h"

namespace zyl::test {

// While it lives, every office the current runtime starts comes from a
// recording office that records on recording(); when it goes, the
// runtime's office (a recording one) is ended and LibreOffice is back.
// Declare it after the ScriptedFirm or runtime it serves (last is
// simplest): that runtime must be current when it is made, and it goes
// first.
class RecordingOffice {
 public:
  RecordingOffice();
  ~RecordingOffice();
  RecordingOffice(const RecordingOffice&) = delete;
  RecordingOffice& operator=(const RecordingOffice&) = delete;

  host::Recording& recording() { return *recording_; }

 private:
  host::Runtime& runtime_;
  std::shared_ptr<host::Recording> recording_;
};

// For the tests that drive LibreOffice: the run's office, started by the
// test's first spreadsheet step, is ended when this goes, so no office
// outlives the test that started it. Declare it last.
class LiveOffice {
 public:
  LiveOffice() = default;
  ~LiveOffice();
  LiveOffice(const LiveOffice&) = delete;
  LiveOffice& operator=(const LiveOffice&) = delete;
};

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_OFFICE_FIXTURE_H_
