/* Receive results of test ports: snapshot, history, history entries and
 * their per-traffic-kind counter sets. Built by their port (ResultGet,
 * ResultHistoryGet); scripts never construct them. */

%{
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
%}

%nodefaultctor;
%ignore API::LoadspringPortResultRxData::LoadspringPortResultRxData;

/* What only the owner and the batched refresh use. */
%ignore API::LoadspringPortResultRxData::SetResults;
%ignore API::LoadspringPortResultRxData::CountersGet;
%ignore API::LoadspringPortResultRxData::CounterTypeGet;
%ignore API::operator<<(std::ostream&, LoadspringPortResultRxData::CounterType);

/* The counter type travels as its integer value (the module constants). */
%typemap(in) API::LoadspringPortResultRxData::CounterType {
  long value = PyLong_AsLong($input);
  if (value == -1 && PyErr_Occurred()) SWIG_fail;
  $1 = static_cast<API::LoadspringPortResultRxData::CounterType>(value);
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_INTEGER) API::LoadspringPortResultRxData::CounterType {
  $1 = PyLong_Check($input) ? 1 : 0;
}

%include "api/stream/LoadspringPortResultRxData.h"

/* A result family's classes are thin classes over the framework's templates
 * (api/core/ResultFamily.h). SWIG is shown each class with the script-facing
 * operations its template bases give it, one line per class below. */

%define %ls_result_snapshot_operations
  long long RefreshTimestampGet() const;
  void Clear();
%enddef

%define %ls_result_history(HISTORY, DATA)
namespace API {
class HISTORY : public AbstractRefreshableResult {
public:
  long long SamplingIntervalDurationGet() const;
  void SamplingIntervalDurationSet(long long duration);
  long long SamplingBufferLengthGet() const;
  void SamplingBufferLengthSet(long long length);
  std::vector<DATA*> CumulativeGet() const;
  DATA* CumulativeGetByIndex(std::uint32_t index) const;
  DATA* CumulativeGetByTime(long long timestamp) const;
  DATA* CumulativeLatestGet() const;
  std::size_t CumulativeLengthGet() const;
  std::vector<DATA*> IntervalGet() const;
  DATA* IntervalGetByIndex(std::uint32_t index) const;
  DATA* IntervalGetByTime(long long timestamp) const;
  DATA* IntervalLatestGet() const;
  std::size_t IntervalLengthGet() const;
  long long RefreshTimestampGet() const;
  void Clear();
};
}
%enddef

/* The port receive view (api/stream/PortReceiveSets.h). */
%define %ls_port_receive_getters
  LoadspringPortResultRxData* RxUnicastGet();
  LoadspringPortResultRxData* RxBroadcastGet();
  LoadspringPortResultRxData* RxAllGet();
  long long TimestampGet() const;
  long long IntervalDurationGet() const;
%enddef
%define %ls_port_receive_snapshot(SNAPSHOT)
namespace API {
class SNAPSHOT : public AbstractRefreshableResult {
public:
  %ls_port_receive_getters
  %ls_result_snapshot_operations
};
}
%enddef
%define %ls_port_receive_data(DATA)
namespace API {
class DATA : public AbstractObject {
public:
  %ls_port_receive_getters
};
}
%enddef

%ls_port_receive_snapshot(LoadspringPortResultSnapshot)
%ls_port_receive_data(LoadspringPortResultData)
%ls_result_history(LoadspringPortResultHistory, LoadspringPortResultData)

%clearnodefaultctor;
