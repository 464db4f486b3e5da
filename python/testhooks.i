/* Hidden functions for the binding's own tests, compiled in when
 * LS_PYTHON_TEST_HOOKS is defined (off by default, so the installed module
 * has none; scripts/test configures its build with -DLS_PYTHON_TEST_HOOKS=ON).
 * Scripts have no use for them; the tests that need them skip without them.
 *
 *   _raise_for_test(name)      throws the named exception from inside a wrapper:
 *                              one of the twenty translated classes, or
 *                              "ParseEnumException", "Exception",
 *                              "InvalidEnumException", "BadResultCode",
 *                              "logic_error", "anonymous"
 *   _signal_then_raise_for_test(name)
 *                              raises SIGINT in the process, then throws as
 *                              _raise_for_test: Ctrl-C during a call that fails
 *   _tracked_handle_count()    the number of live handles whose object is checked
 *   _output_stream_for_test()  an emptied native text stream (one for the module),
 *                              for the module functions that write to one
 *   _output_stream_text()      what was written to it since
 */

%{
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "rpc/Client.h"

static void LsRaiseForTest(const std::string &name) {
#define LS_THROW_NAMED(NAME, BASE) \
  if (name == #NAME) throw API::NAME(std::string("test info"));
  LS_API_PUBLIC_EXCEPTIONS(LS_THROW_NAMED)
#undef LS_THROW_NAMED
  if (name == "ParseEnumException") throw API::PrivateExceptions::ParseEnumException(std::string("test info"));
  if (name == "Exception") throw API::Exception(std::string("test info"));
  if (name == "InvalidEnumException") throw API::InvalidEnumException<API::TimeUnit>(static_cast<API::TimeUnit>(7));
  if (name == "BadResultCode") throw Morvanta::RPC::Client::BadResultCode(205);
  if (name == "logic_error") throw std::logic_error("test info");
  if (name == "anonymous") throw 42;
  throw std::invalid_argument("no test exception named " + name);
}

static void LsSignalThenRaiseForTest(const std::string &name) {
  std::raise(SIGINT);
  LsRaiseForTest(name);
}

static std::size_t LsTrackedHandleCount() {
  return loadspring::python::HandleRegistry::Instance().Size();
}

static std::ostringstream &LsTestStream() {
  static std::ostringstream stream;
  return stream;
}

static std::ostream &LsOutputStreamForTest() {
  LsTestStream().str("");
  LsTestStream().clear();
  return LsTestStream();
}

static std::string LsOutputStreamText() { return LsTestStream().str(); }
%}

%rename(_raise_for_test) LsRaiseForTest;
void LsRaiseForTest(const std::string &name);
%rename(_signal_then_raise_for_test) LsSignalThenRaiseForTest;
void LsSignalThenRaiseForTest(const std::string &name);
%rename(_tracked_handle_count) LsTrackedHandleCount;
std::size_t LsTrackedHandleCount();
%rename(_output_stream_for_test) LsOutputStreamForTest;
std::ostream &LsOutputStreamForTest();
%rename(_output_stream_text) LsOutputStreamText;
std::string LsOutputStreamText();
