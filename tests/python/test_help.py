"""What help() tells a script author: the package's guide, each method's
calling forms beside its help text, and help texts written in the script's
terms (Python exception names, no wire command names)."""

import inspect
import os
import pydoc
import re
import subprocess
import sys

import pytest

import loadspringll as ls
from loadspringll import loadspring as module


# ---------------------------------------------------------------------------
# The package's guide

def package_help():
    return pydoc.render_doc(ls, renderer=pydoc.plaintext)


def test_package_help_opens_with_the_guide():
    text = package_help()
    guide = text[:text.index("PACKAGE CONTENTS")]
    for words in ["import loadspringll as ls", "ls.LS()", "ServerAdd(", "PortCreate(", "TxStreamAdd()",
                  "FrameAdd()", "ResultGet()", "Refresh", "LoadspringAPIException", "ConfigError",
                  "LoadspringServerUnreachable", "getMessage()", "nanoseconds",
                  "loadspringll.loadspring", "pydoc3 loadspringll.Stream"]:
        assert words in guide, words


def guide_blocks():
    """The indented code blocks of the guide, each as one script."""
    blocks, current = [], []
    for line in inspect.cleandoc(ls.__doc__).split("\n") + [""]:
        if line.startswith("    ") or (current and not line.strip()):
            current.append(line[4:])
        elif current:
            blocks.append("\n".join(current).strip())
            current = []
    return blocks


def test_the_guide_runs_against_a_test_server(sim):
    blocks = guide_blocks()
    assert len(blocks) == 2 and "ServerRemove(server)" in blocks[0]
    script = "\n".join(blocks).replace('ServerAdd("127.0.0.1", 9002)', f'ServerAdd("{sim.host}", {sim.port})')
    assert f"{sim.port})" in script
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60,
                            env=dict(os.environ))
    assert result.returncode == 0, result.stderr
    counts, refused = result.stdout.strip().split("\n")
    assert len(counts.split()) == 2 and all(count.isdigit() for count in counts.split())
    assert refused.startswith("Failed to connect with the Loadspring server")


def test_pydoc_finds_a_class_of_the_package():
    # pydoc3 of the system interpreter, the one the tests run on
    command = ["/usr/bin/pydoc3"] if sys.executable == "/usr/bin/python3" and os.path.exists("/usr/bin/pydoc3") \
        else [sys.executable, "-m", "pydoc"]
    result = subprocess.run(command + ["loadspringll.Stream"], capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, PAGER="cat", TERM="dumb"))
    assert result.returncode == 0, result.stderr
    assert "class Stream(" in result.stdout
    assert "FrameAdd(self) -> Frame" in result.stdout
    assert "NumberOfFramesSet(self, count: int)" in result.stdout


# ---------------------------------------------------------------------------
# Calling forms

def script_classes():
    return {name: value for name, value in vars(module).items()
            if inspect.isclass(value) and not name.startswith("_") and value.__module__ == module.__name__}


def public_methods():
    """(qualified name, function) of every public method and module function."""
    found = []
    for name, cls in sorted(script_classes().items()):
        for method in sorted(vars(cls)):
            value = getattr(cls, method)
            if not method.startswith("_") and inspect.isfunction(value):
                found.append((f"{name}.{method}", value))
    for name, value in sorted(vars(module).items()):
        if inspect.isfunction(value) and not name.startswith("_") or name == "__lshift__":
            found.append((name, value))
    return found


FORM = re.compile(r"^(\w+)\((.*)\)(?: -> .+)?$")


def forms_of(function):
    """The calling forms at the top of a help text, and the text below them."""
    lines = inspect.cleandoc(function.__doc__ or "").split("\n")
    count = 0
    while count < len(lines) and FORM.match(lines[count]):
        count += 1
    return lines[:count], "\n".join(lines[count:]).strip()


def wraps_the_library(function):
    return "_loadspring" in function.__code__.co_names


def test_every_method_shows_how_to_call_it():
    lacking, vague = [], []
    for name, function in public_methods():
        forms, _ = forms_of(function)
        parameters = list(inspect.signature(function).parameters)
        if not wraps_the_library(function):  # the package's own Python helpers
            if "args" in parameters:
                vague.append(name)
            continue
        if not forms or any(FORM.match(form).group(1) != function.__name__ for form in forms):
            lacking.append(name)
            continue
        # One form, with defaults or without: the Python method lists its parameters.
        if len(forms) == 1 and "args" in parameters:
            vague.append(name)
    assert lacking == []
    assert vague == []


SIGNATURES = [
    # method, its forms, parameters of inspect.signature, words of its help text
    (lambda: ls.FrameTagTx.Enable, ["Enable(self, enable: bool)"], ["self", "enable"],
     ["writes the tag into the"]),
    (lambda: ls.Stream.NumberOfFramesSet, ["NumberOfFramesSet(self, count: int)"],
     ["self", "count"], ["-1"]),
    (lambda: ls.IGMPProtocol.SessionDestroy,
     ["SessionDestroy(self, session: IGMPv1MemberSession)",
      "SessionDestroy(self, session: IGMPv2MemberSession)",
      "SessionDestroy(self, session: IGMPv3MemberSession)"],
     ["self", "args"], ["*Overload 1:*", "*Overload 3:*"]),
    # defaults given by name (a module constant) and by value
    (lambda: ls.Loadspring.ServerAdd,
     ["ServerAdd(self, host: str, port: int = 9002, timeout: int = Loadspring_DefaultTimeout) -> LoadspringServer"],
     ["self", "host", "port", "timeout"], ["Connects to a test server", "Defaults: port 9002"]),
    (lambda: ls.LS, ["LS() -> Loadspring"], [], ["root object"]),
    # a help text of the interface files (%feature("docstring")), given once
    (lambda: ls.LoadspringPort.Layer25VlanAdd, ["Layer25VlanAdd(self) -> VLANTag"], ["self"],
     ["Adds a VLAN tag"]),
    (lambda: ls.ConfigError.__init__, ["__init__(self)", "__init__(self, info: str)"],
     ["self", "args"], ["without info", "`info` as its detail"]),
    # what the typemaps convert: bytes, lists of objects, a pair as a tuple
    (lambda: ls.TelnetClient.Receive, ["Receive(self) -> bytes"], ["self"], ["bytes"]),
    (lambda: ls.TelnetClient.Send, ["Send(self, data: bytes | bytearray | str)"], ["self", "data"], ["UTF-8"]),
    (lambda: ls.Loadspring.ResultsRefresh, ["ResultsRefresh(self, results: list[AbstractRefreshableResult])"],
     ["self", "results"], []),
    (lambda: ls.LatencyDistribution.RangeGet, ["RangeGet(self) -> tuple[int, int]"], ["self"], []),
    (lambda: ls.LoadspringServer.InterfaceNamesGet, ["InterfaceNamesGet(self) -> StringList"], ["self"], []),
]


@pytest.mark.parametrize("method,forms,parameters,words", SIGNATURES)
def test_calling_forms_stand_above_the_help_text(method, forms, parameters, words):
    found, text = forms_of(method())
    assert found == forms
    assert text.count(text.split("\n")[0]) == 1
    assert list(inspect.signature(method()).parameters) == parameters
    for word in words:
        assert word in text


def test_a_missing_argument_is_named():
    with pytest.raises(TypeError, match="missing 1 required positional argument: 'enable'"):
        ls.FrameTagTx.Enable(object())


def test_signature_check_refuses_defaults_made_into_overloads(tmp_path):
    from conftest import REPO
    generated = tmp_path / "help.py"
    generated.write_text("class Tag(object):\n"
                         "    def Def(self, host: \"std::string const &\", port: \"int\"=9002) -> \"int\":\n"
                         "        return _t.Tag_Def(self, host, port)\n")
    result = subprocess.run([sys.executable, str(REPO / "python" / "signatures.py"), str(generated),
                             str(generated), str(tmp_path / "out.py")], capture_output=True, text=True)
    assert result.returncode != 0
    assert "Tag.Def" in result.stderr
    assert not (tmp_path / "out.py").exists()


@pytest.mark.parametrize("cpp", ["std::wstring const &", "API::Unheard *",
                                 "std::vector< API::Unheard *,std::allocator< API::Unheard * > > const &"])
def test_signature_check_refuses_a_type_it_does_not_know(tmp_path, cpp):
    from conftest import REPO
    generated = tmp_path / "help.py"
    generated.write_text("class Tag(object):\n"
                         f"    def Def(self, name: \"{cpp}\") -> \"int\":\n"
                         f"        r\"\"\"Def(Tag self, {cpp} name) -> int\"\"\"\n"
                         "        return _t.Tag_Def(self, name)\n")
    result = subprocess.run([sys.executable, str(REPO / "python" / "signatures.py"), str(generated),
                             str(generated), str(tmp_path / "out.py")], capture_output=True, text=True)
    assert result.returncode != 0
    assert "PYTHON_TYPES" in result.stderr and "Tag.Def: name: " in result.stderr
    assert not (tmp_path / "out.py").exists()


# ---------------------------------------------------------------------------
# Help texts in the script's terms

# A wire command name in quotes or backquotes ("Stream.Create").
COMMAND = re.compile(r"[\"`]/?[A-Z][A-Za-z0-9]*(?:\.[A-Z][A-Za-z0-9]*)+(?:/Batch)?[\"`]")

# Command names a help text may quote, each with the reason a reader of the
# simulated server's journal needs it.
COMMANDS_ALLOWED = {
}

# A C++ qualified name (API::ConfigError, std::runtime_error).
QUALIFIED = re.compile(r"\b(?:\w+::)+(\w+)")
QUOTED = re.compile(r'"[^"\n]*"')


def help_texts():
    for name, function in public_methods():
        yield name, forms_of(function)[1]


def offenders(check):
    return {name: found for name, text in help_texts() if (found := check(text))}


def check_commands(text):
    return sorted({command for command in COMMAND.findall(text) if command.strip("\"`") not in COMMANDS_ALLOWED})


def check_cpp_names(text):
    """Private exception classes anywhere, and C++ names of classes that
    scripts know by a Python name, outside quoted texts (a quoted text is what
    the script reads, a RuntimeError's type name included)."""
    python_names = set(script_classes())
    found = {match.group(0) for match in QUALIFIED.finditer(text) if "PrivateExceptions" in match.group(0)}
    found |= {match.group(0) for match in QUALIFIED.finditer(QUOTED.sub('""', text))
              if match.group(1) in python_names}
    return sorted(found)


@pytest.mark.parametrize("check", [check_commands, check_cpp_names], ids=["wire commands", "C++ names"])
def test_help_texts_speak_the_scripts_language(check):
    assert offenders(check) == {}


@pytest.mark.parametrize("check,text,found", [
    (check_commands, 'Sends "Stream.Create" and keeps the id.', ['"Stream.Create"']),
    (check_commands, 'Clears (`Frame.ClearCounters`).', ["`Frame.ClearCounters`"]),
    (check_commands, 'Fetches "Latency.Tracker.GetCounters/Batch".', ['"Latency.Tracker.GetCounters/Batch"']),
    (check_commands, 'See Frame.ModifierSizeGrowingSet and "10.0.0.1".', []),
    (check_cpp_names, "raises API::PrivateExceptions::OutOfRange", ["API::PrivateExceptions::OutOfRange"]),
    (check_cpp_names, "raises API::ConfigError", ["API::ConfigError"]),
    (check_cpp_names, 'raises RuntimeError "API::ChildObject<API::AbstractModifier>*: value not set."', []),
    (check_cpp_names, "raises RuntimeError (API::InvalidEnumException<API::TimeUnit>)", []),
    (check_cpp_names, "raises ConfigError (Value outside of allowed range)", []),
])
def test_help_text_checks_find_what_they_look_for(check, text, found):
    assert check(text) == found


# ---------------------------------------------------------------------------
# Help texts without C++, and classes that say what makes them

# C++ in a help text, outside the quoted texts a script reads (a RuntimeError's
# text names C++ types): namespaces, long long literals, a C++ value.
CPP_WORDS = re.compile(r"\bstd::|\bAPI::|\b\d+LL\b|\bstd::string\(\)|\bnullptr\b")
# A C++ type in a calling form: a pointer, a reference, a template.
CPP_IN_FORM = re.compile(r"[*&<>]|::|\bconst\b|\blong long\b|\bunsigned\b|\bint64_t\b|\bvoid\b")
# A class or method a help text cites: `LoadspringPort.TunnelTcpAdd`, `IGMPJoin(session)`.
CITED = re.compile(r"`([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?)(?:\([^`]*\))?`")
# A quoted text, over line ends too.
QUOTED_TEXT = re.compile(r'"[^"]*"')


def class_docs():
    return {name: vars(cls).get("__doc__") or "" for name, cls in script_classes().items()}


def cited_exists(name):
    owner, _, member = name.partition(".")
    found = getattr(ls, owner, None)
    return found is not None and (not member or hasattr(found, member))


def test_help_texts_hold_no_cpp():
    texts = dict(class_docs())
    texts.update({name: function.__doc__ or "" for name, function in public_methods()})
    found = {name: sorted(set(CPP_WORDS.findall(QUOTED_TEXT.sub('""', text)))) for name, text in texts.items()}
    assert {name: words for name, words in found.items() if words} == {}
    forms = {name: form for name, function in public_methods() for form in forms_of(function)[0]
             if CPP_IN_FORM.search(re.sub(r" = [^,)]*", "", form).replace(" -> ", " "))}
    assert forms == {}


def test_every_class_says_what_it_is_and_what_makes_it():
    """Its own docstring (not SWIG's "Proxy of C++ ..."), citing the call that
    makes it or hands it out; every call a class docstring cites exists."""
    exceptions = {name for name, cls in script_classes().items() if issubclass(cls, ls.LoadspringAPIException)}
    lacking, uncited, unknown = [], [], []
    for name, text in class_docs().items():
        if not text.strip() or text.strip().startswith("Proxy of"):
            lacking.append(name)
            continue
        cited = CITED.findall(text)
        if name not in exceptions and name != "SwigPyIterator" and not cited:
            uncited.append(name)
        unknown += [f"{name}: {call}" for call in cited if not cited_exists(call)]
    assert lacking == []
    assert uncited == []
    assert unknown == []


def test_package_guide_names_the_entry_point_of_every_area():
    guide = inspect.cleandoc(ls.__doc__)
    cited = set(CITED.findall(guide))
    assert sorted(call for call in cited if not cited_exists(call)) == []
    for entry in ["LoadspringPort.TxStreamAdd", "LoadspringPort.RxTriggerBasicAdd", "IPv4Configuration.ProtocolIgmpGet",
                  "IPv4Configuration.ProtocolDhcpGet", "LoadspringPort.Layer25PPPoEAdd",
                  "LoadspringPort.RxCaptureBasicAdd", "LoadspringPort.ProtocolHttpClientAdd",
                  "LoadspringPort.ProtocolHttpMultiClientAdd", "HTTPSessionInfo.TcpSessionInfoGet",
                  "ICMPProtocol.SessionAdd", "LoadspringPort.TunnelTcpAdd", "LoadspringPort.ProtocolTelnetClientAdd",
                  "Loadspring.GatherwellAdd", "Roamlet.TxStreamAdd", "DeviceInfo.NetworkInfoMonitorAdd"]:
        assert entry in cited, entry


@pytest.mark.parametrize("text,found", [
    ("the last value the server accepted (at first 0LL)", ["0LL"]),
    ("(at first std::string())", ["std::"]),
    ('raises RuntimeError "API::InvalidEnumException<API::TimeUnit>: ..."', []),
    ("a TCPConnectionState_ value", []),
])
def test_cpp_word_check_finds_what_it_looks_for(text, found):
    assert sorted(set(CPP_WORDS.findall(QUOTED_TEXT.sub('""', text)))) == found
