/* Receive results of test ports: snapshot, history, history entries and
 * their per-traffic-kind counter sets. Built by their port (ResultGet,
 * ResultHistoryGet); scripts never construct them. */

%{
#include "api/results/LoadspringPortResultData.h"
#include "api/results/LoadspringPortResultHistory.h"
#include "api/results/LoadspringPortResultRxData.h"
#include "api/results/LoadspringPortResultSnapshot.h"
%}

/* What only the owner uses. */
%ignore API::LoadspringPortResultRxData::SetResults;
%ignore API::LoadspringPortResultRxData::CountersGet;
%ignore API::LoadspringPortResultRxData::CounterTypeGet;
%ignore API::LoadspringPortResultData::UpdateCounters;
%ignore API::LoadspringPortResultData::DataTypeGet;
%ignore API::operator<<(std::ostream&, LoadspringPortResultRxData::CounterType);

/* The history declares every method of its interface ResultHistory<Data>
 * itself, so leaving that base out loses nothing. */
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) API::LoadspringPortResultHistory;

/* The counter type travels as its integer value (the module constants). */
%typemap(in) API::LoadspringPortResultRxData::CounterType {
  long value = PyLong_AsLong($input);
  if (value == -1 && PyErr_Occurred()) SWIG_fail;
  $1 = static_cast<API::LoadspringPortResultRxData::CounterType>(value);
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_INTEGER) API::LoadspringPortResultRxData::CounterType {
  $1 = PyLong_Check($input) ? 1 : 0;
}

%include "api/results/LoadspringPortResultRxData.h"
%include "api/results/LoadspringPortResultSnapshot.h"
%include "api/results/LoadspringPortResultData.h"
%include "api/results/LoadspringPortResultHistory.h"
