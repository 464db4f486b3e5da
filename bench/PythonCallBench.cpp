// What a script pays for calling through the binding: the same port object
// asked from a script (the module of the build tree, in an embedded
// interpreter) and natively, for a getter that sends nothing
// (InterfaceNameGet) and one that sends a command (MDLGet, a round trip to
// the in-process simulated server).
//
// The script side times a script function that makes the call 100 times in a
// loop, `for _ in range(n): port.MDLGet()`, one Python call per benchmark
// iteration; the native side makes the same 100 calls in a C++ loop. The
// script's cost thus holds what a script statement costs (the method lookup on
// the proxy, the proxy's call into the wrapper, the argument and result
// conversions) plus a loop turn of about 10 ns, which
// BM_PortScriptLoopOnly shows on its own; the per-call overhead of
// Google Benchmark's own loop does not enter either side.
#include <Python.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultSnapshot.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

constexpr int kCalls = 100;

// The loops the script side times; `port` is a port handle.
const char* const kScript = R"(
def name_calls(port, n):
    for _ in range(n):
        port.InterfaceNameGet()

def mdl_calls(port, n):
    for _ in range(n):
        port.MDLGet()

def loop_only(port, n):
    for _ in range(n):
        pass

def streams_refresh(port, n):
    results = []
    for _ in range(n):
        stream = port.TxStreamAdd()
        results.append(stream.ResultGet())
        results.append(stream.FrameAdd().ResultGet())
    ls.LS().ResultsRefresh(results)

def connect(host, sim_port):
    global server, port
    server = ls.LS().ServerAdd(host, sim_port)
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    return port, int(port.this)

def disconnect():
    global server, port
    server = port = None
    ls.LS().ServerRemoveAll()
)";

// The interpreter with the module of the build tree imported, started once
// per process and kept to its end (the module is not made to be imported
// again after a finalization). The main thread holds the interpreter lock
// throughout: benchmarks run on it.
class Interpreter {
public:
    static Interpreter& Get() {
        static Interpreter interpreter;
        return interpreter;
    }

    bool ready() const { return fGlobals != nullptr; }
    const std::string& error() const { return fError; }

    // A function of kScript; borrowed.
    PyObject* function(const char* name) const { return PyDict_GetItemString(fGlobals, name); }

    // The text of the pending Python error, which it clears.
    static std::string TakeError() {
        PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
        PyErr_Fetch(&type, &value, &traceback);
        std::string text = "Python error";
        if (value) {
            if (PyObject* str = PyObject_Str(value)) {
                if (const char* utf8 = PyUnicode_AsUTF8(str)) text = utf8;
                Py_DECREF(str);
            }
        }
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
        PyErr_Clear();
        return text;
    }

private:
    Interpreter() {
        PyConfig config;
        PyConfig_InitPythonConfig(&config);
        config.install_signal_handlers = 0;
        config.write_bytecode = 0;
        config.parse_argv = 0;
        const PyStatus status = Py_InitializeFromConfig(&config);
        PyConfig_Clear(&config);
        if (PyStatus_Exception(status)) {
            fError = status.err_msg ? status.err_msg : "the interpreter did not start";
            return;
        }
        PyObject* globals = PyDict_New();
        PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
        const std::string setup = std::string("import sys\nsys.path.insert(0, ") + Quoted(LS_BENCH_PYTHON_PATH) +
                                  ")\nimport loadspringll as ls\n" + kScript;
        PyObject* result = PyRun_String(setup.c_str(), Py_file_input, globals, globals);
        if (!result) {
            fError = "importing loadspringll from " LS_BENCH_PYTHON_PATH ": " + TakeError();
            Py_DECREF(globals);
            return;
        }
        Py_DECREF(result);
        fGlobals = globals;
    }

    static std::string Quoted(const std::string& text) {
        std::string quoted = "r'";
        quoted += text;
        quoted += "'";
        return quoted;
    }

    PyObject* fGlobals = nullptr;
    std::string fError;
};

// A simulated server with one port that a script created; the port's script
// handle and its native object.
class ScriptPort {
public:
    ScriptPort() : fSim("127.0.0.1"), fAreas(fSim) {
        Interpreter& python = Interpreter::Get();
        if (!python.ready()) {
            fError = python.error();
            return;
        }
        fSim.start();
        fConnecting = true;
        PyObject* connected =
            PyObject_CallFunction(python.function("connect"), "si", "127.0.0.1", static_cast<int>(fSim.port()));
        if (!connected) {
            fError = Interpreter::TakeError();
            return;
        }
        fHandle = PyTuple_GetItem(connected, 0);
        Py_INCREF(fHandle);
        fNative = static_cast<API::LoadspringPort*>(PyLong_AsVoidPtr(PyTuple_GetItem(connected, 1)));
        Py_DECREF(connected);
        if (fNative->InterfaceNameGet() != "trunk-1-1") fError = "the handle's native object is not the port";
    }
    ~ScriptPort() {
        Py_XDECREF(fHandle);
        if (fConnecting) {
            if (PyObject* done = PyObject_CallNoArgs(Interpreter::Get().function("disconnect")))
                Py_DECREF(done);
            else
                PyErr_Clear();
        }
        fSim.stop();
    }
    ScriptPort(const ScriptPort&) = delete;
    ScriptPort& operator=(const ScriptPort&) = delete;

    // Empty when the port is usable.
    const std::string& error() const { return fError; }
    PyObject* handle() const { return fHandle; }
    API::LoadspringPort& native() const { return *fNative; }
    // The server's journal keeps every request: emptied between iterations.
    void Forget() { fSim.clearJournal(); }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::Areas fAreas;
    PyObject* fHandle = nullptr;
    API::LoadspringPort* fNative = nullptr;
    bool fConnecting = false;
    std::string fError;
};

void Script(benchmark::State& state, const char* loop) {
    ScriptPort port;
    if (!port.error().empty()) {
        state.SkipWithError(port.error().c_str());
        return;
    }
    PyObject* function = Interpreter::Get().function(loop);
    PyObject* arguments = Py_BuildValue("(Oi)", port.handle(), kCalls);
    for (auto _ : state) {
        PyObject* result = PyObject_Call(function, arguments, nullptr);
        if (!result) {
            state.SkipWithError(Interpreter::TakeError().c_str());
            break;
        }
        Py_DECREF(result);
    }
    Py_DECREF(arguments);
}

template <class Call>
void Native(benchmark::State& state, Call call) {
    ScriptPort port;
    if (!port.error().empty()) {
        state.SkipWithError(port.error().c_str());
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(call(port.native()));
}

void BM_PortNameGetNative(benchmark::State& state) {
    Native(state, [](API::LoadspringPort& port) { return port.InterfaceNameGet(); });
}
void BM_PortNameGetScript(benchmark::State& state) { Script(state, "name_calls"); }
void BM_PortMDLGetNative(benchmark::State& state) {
    Native(state, [](API::LoadspringPort& port) { return port.MDLGet(); });
}
void BM_PortMDLGetScript(benchmark::State& state) { Script(state, "mdl_calls"); }
void BM_PortScriptLoopOnly(benchmark::State& state) { Script(state, "loop_only"); }

BENCHMARK(BM_PortNameGetNative)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortNameGetScript)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortMDLGetNative)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortMDLGetScript)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortScriptLoopOnly)->UseRealTime()->Unit(benchmark::kMicrosecond);

// At scale: 10,000 streams of one frame each created, then their and their
// frames' snapshots refreshed in one batch; the streams are removed between
// iterations, untimed.
constexpr int kScaleStreams = 10000;

void RemoveStreams(benchmark::State& state, ScriptPort& port) {
    state.PauseTiming();
    API::LoadspringPort& native = port.native();
    for (API::Stream* stream : native.TxStreamGet()) native.TxStreamRemove(*stream);
    benchmark::DoNotOptimize(native.MDLGet());  // the server has handled every destroy
    port.Forget();
    state.ResumeTiming();
}

void BM_StreamsRefreshScript(benchmark::State& state) {
    ScriptPort port;
    if (!port.error().empty()) {
        state.SkipWithError(port.error().c_str());
        return;
    }
    PyObject* function = Interpreter::Get().function("streams_refresh");
    PyObject* arguments = Py_BuildValue("(Oi)", port.handle(), kScaleStreams);
    for (auto _ : state) {
        PyObject* result = PyObject_Call(function, arguments, nullptr);
        if (!result) {
            state.SkipWithError(Interpreter::TakeError().c_str());
            break;
        }
        Py_DECREF(result);
        RemoveStreams(state, port);
    }
    Py_DECREF(arguments);
}

void BM_StreamsRefreshNative(benchmark::State& state) {
    ScriptPort port;
    if (!port.error().empty()) {
        state.SkipWithError(port.error().c_str());
        return;
    }
    API::LoadspringPort& native = port.native();
    for (auto _ : state) {
        std::vector<API::AbstractRefreshableResult*> results;
        for (int i = 0; i < kScaleStreams; ++i) {
            API::Stream* stream = native.TxStreamAdd();
            results.push_back(stream->ResultGet());
            results.push_back(stream->FrameAdd()->ResultGet());
        }
        API::Loadspring::InstanceGet()->ResultsRefresh(results);
        RemoveStreams(state, port);
    }
}

BENCHMARK(BM_StreamsRefreshNative)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamsRefreshScript)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio localGetter({"script call vs native, getter that sends nothing",
                                    "BM_PortNameGetScript/real_time", "BM_PortNameGetNative/real_time", 0, true});
lsbench::RegisterRatio sendingGetter({"script call vs native, getter that sends a command",
                                      "BM_PortMDLGetScript/real_time", "BM_PortMDLGetNative/real_time", 2, true});

lsbench::RegisterRatio streamsAtScale(
    {"script vs native, 10,000 streams with a frame each created, snapshots refreshed",
     "BM_StreamsRefreshScript/real_time", "BM_StreamsRefreshNative/real_time", 1.5, true});

}  // namespace
