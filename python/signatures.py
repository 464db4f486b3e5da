"""Puts each method's calling forms, in Python's terms, at the top of its
help text, and gives the Python methods Python annotations.

SWIG makes the help texts of the Python methods from the doc comments of the
API headers (-doxygen); a method with a doc comment then gets no generated
signature. A second SWIG run without -doxygen and with autodoc writes the
forms instead, one line per overload, in C++ types:

    Enable(FrameTagTx self, bool enable)
    ServerAdd(Loadspring self, std::string const & host, int port=9002, ...) -> LoadspringServer
    SessionDestroy(IGMPProtocol self, IGMPMemberSession * session)

This script reads the docstrings of that second module and writes the first
one with those lines, each turned into the Python types a script passes and
gets back (PYTHON_TYPES), and an empty line before each method's help text,
or as the help text of a method that has none:

    Enable(self, enable: bool)
    ServerAdd(self, host: str, port: int = 9002, ...) -> LoadspringServer
    SessionDestroy(self, session: IGMPMemberSession)

A method is known by its class and name (module functions by their name
alone). The annotations of the Python methods (which help() and
inspect.signature show) get the same types, and a method whose one form has
default arguments (SWIG makes it take (self, *args)) lists its parameters
with their defaults.

It refuses a build in which a form or an annotation holds a C++ type that
PYTHON_TYPES does not know, so that a new method cannot show C++ to scripts.
It also refuses one in which SWIG turned the default arguments of a method
into overloads (the method lacks %feature("compactdefaultargs"),
loadspring.i), which it shows by Python default values in the method's
parameters: the overloads would report a wrong argument as "Wrong number or
type of arguments" rather than by its position.

usage: signatures.py DOC_MODULE SIGNATURE_MODULE OUTPUT
"""

import os
import re
import sys

CLASS = re.compile(r"^class (\w+)\b")
DEF = re.compile(r"^( *)def (\w+)\(")
DOC_START = re.compile(r'^( *)r"""(.*)$')
FORM = re.compile(r"^(\w+)\(.*\)(?: -> .+)?$")


def definitions(lines):
    """Yields (key, index of the def line, indent of its body) for every
    function and method; the key is (class, name) or (None, name)."""
    owner = None
    for index, line in enumerate(lines):
        found = CLASS.match(line)
        if found:
            owner = found.group(1)
            continue
        found = DEF.match(line)
        if not found:
            if line and not line[0].isspace() and not line.startswith(("#", ")")):
                owner = None
            continue
        indent = found.group(1)
        key = (owner if indent else None, found.group(2))
        yield key, index, indent + "    "


def docstring_at(lines, index):
    """The docstring that starts at lines[index] as (text lines, end index
    past it), or None when none starts there."""
    found = DOC_START.match(lines[index]) if index < len(lines) else None
    if not found:
        return None
    first = found.group(2)
    if first.endswith('"""'):
        return [first[:-3].strip()], index + 1
    body = [first] if first.strip() else []
    end = index + 1
    while not lines[end].strip().endswith('"""'):
        body.append(lines[end])
        end += 1
    last = lines[end].strip()[:-3]
    if last:
        body.append(last)
    return body, end + 1


def signatures(text):
    """The generated forms of each function and method of a module: the
    leading lines of its docstring that are calls of it (a help text given
    by %feature("docstring") follows them)."""
    lines = text.split("\n")
    forms = {}
    for key, index, _ in definitions(lines):
        doc = docstring_at(lines, index + 1)
        if not doc:
            continue
        found = []
        for line in (line.strip() for line in doc[0] if line.strip()):
            call = FORM.match(line)
            if not call or call.group(1) != key[1]:
                break
            found.append(line)
        if found:
            forms[key] = found
    return forms


# ---------------------------------------------------------------------------
# Python types

# The Python type of each C++ type that occurs in the generated forms and
# annotations: what the conversions of the module (SWIG's and the typemaps of
# python/*.i) take from a script or hand to it. A class of the module stands
# for itself (its pointers and references included), a list of objects is a
# list of them (a parameter takes any sequence; a result is the module's list
# type), and the member types of the module's containers are their elements'
# types; everything else must be here.
PYTHON_TYPES = {
    "void": "None",
    "bool": "bool",
    "double": "float",
    "int": "int",
    "long": "int",
    "long long": "int",
    "unsigned int": "int",
    "unsigned char": "int",
    "int32_t": "int",
    "int64_t": "int",
    "std::int32_t": "int",
    "std::int64_t": "int",
    "std::uint32_t": "int",
    "size_t": "int",
    "std::size_t": "int",
    "ptrdiff_t": "int",
    "std::string": "str",
    "char const *": "str",
    "PySliceObject *": "slice",
    "PyObject *": "object",
    # A native output stream: only the module's own test hooks make one.
    "std::ostream": "object",
    # The internals of the containers, as SWIG hands them out.
    "allocator_type": "object",
    "std::less< long >": "object",
    # Enumerations travel as their integer values (the module constants
    # EnumName_Value).
    "API::CapabilityValue::Type": "int",
    "API::DescriptionFormat": "int",
    "API::EthernetEncoding": "int",
    "API::HTTPClient::RequestStartType": "int",
    "API::HTTPMultiClientStatus": "int",
    "API::HTTPMultiServerStatus": "int",
    "API::HTTPRequestMethod": "int",
    "API::HTTPRequestStatus": "int",
    "API::HTTPRequestType": "int",
    "API::HTTPServerStatus": "int",
    "API::HTTPSessionInfo::Role": "int",
    "API::IGMPVersion": "int",
    "API::LinkStatus": "int",
    "API::LinkType": "int",
    "API::LoadspringPortResultRxData::CounterType": "int",
    "API::LogLevel": "int",
    "API::MLDVersion": "int",
    "API::MulticastSourceFilter": "int",
    "API::NetworkInterfaceType": "int",
    "API::PPPoEStatus": "int",
    "API::PhysicalInterfaceType": "int",
    "API::RetransmissionPolicy": "int",
    "API::ScheduleGroupStatus": "int",
    "API::StreamRuntimeStatus::transmit_error_source": "int",
    "API::StreamRuntimeStatus::transmit_error_status": "int",
    "API::StreamRuntimeStatus::transmit_status": "int",
    "API::TCPCongestionAvoidanceAlgorithm": "int",
    "API::TCPConnectionState": "int",
    "API::TimeUnit": "int",
    "API::DeviceStatus": "int",
    "API::DeviceOsType": "int",
    "API::WiFiLinkState": "int",
    "API::WiFiBand": "int",
    "API::ResultDataType": "int",
    "API::FrameTagType": "int",
    "API::TimeStampFormat": "int",
    "API::SequenceNumberFormat": "int",
    "API::ModifierType": "int",
    "Morvanta::Communication::CapabilityType": "int",
    # A pair is handed out as a tuple (SWIG's conversion of std::pair);
    # SWIG names the pair class of the module in the forms.
    "-> Int64Pair": "tuple[int, int]",
    "std::pair< int64_t,int64_t >": "tuple[int, int]",
    "API::LatencyDistributionRange": "tuple[int, int]",
    # Typedefs of the API, as the annotations spell them.
    "API::NetworkInterface::Texts": "std::vector< std::string >",
    # Places where a typemap of the module converts otherwise than the C++
    # type says ("Class.Method: parameter", "Class.Method: return").
    "TelnetClient.Send: data": "bytes | bytearray | str",
    "TelnetClient.Receive: return": "bytes",
    "CapturedHTTPData.HttpBytesGet: return": "bytes",
}

# Default values of the forms that are not Python values as they stand.
DEFAULT_VALUES = {
    "true": "True",
    "false": "False",
    "0LL": "0",
    "std::string()": "''",
}

# The types help() may show without quotes (they exist when the methods are
# defined); a class of the module is a forward reference and stays quoted.
BUILTIN_TYPES = {"None", "bool", "int", "float", "str", "bytes", "slice", "object", "bytes | bytearray | str"}

CONTAINER_MEMBER = re.compile(r"^(std::(?:vector|map)< .* >)::(\w+)$")
OBJECT_HANDLE = re.compile(r"^loadspring::python::ObjectHandle< (.+) >$")
VECTOR = re.compile(r"^std::vector< (.+?)(?:,std::allocator< .+ >)? >$")
# Spellings of one element type in the names of the containers.
ELEMENT_ALIASES = {"int64_t": "long", "std::int64_t": "long", "long long": "long", "std::string": "std::string"}


def split_top(text, separator=","):
    """`text` split at the separators outside <...> and (...)."""
    parts, depth, current = [], 0, ""
    for char in text:
        if char in "<(":
            depth += 1
        elif char in ">)":
            depth -= 1
        if char == separator and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current)
    return [part.strip() for part in parts]


def bare(cpp):
    """The type without const, reference and one pointer level."""
    cpp = cpp.strip()
    if cpp.startswith("const "):
        cpp = cpp[len("const "):]
    for suffix in (" &&", " &", " *", " const"):
        if cpp.endswith(suffix):
            cpp = cpp[:-len(suffix)].strip()
    if cpp.endswith(" const"):
        cpp = cpp[:-len(" const")].strip()
    return cpp


class Types:
    """The Python types of the C++ types of one module; `unknown` collects
    what PYTHON_TYPES does not know."""

    def __init__(self, text):
        self.classes = set(re.findall(r"^class (\w+)\(", text, re.M)) - {"_SwigNonDynamicMeta"}
        self.containers = {}  # C++ container type (element spelled canonically) -> Python class
        owner = None
        for line in text.split("\n"):
            found = CLASS.match(line)
            if found:
                owner = found.group(1)
            elif line and not line[0].isspace():
                owner = None
            if owner and owner not in self.containers.values():
                member = re.search(r"(std::(?:vector|map)< .*? >)::\w+", line)
                if member:
                    self.containers.setdefault(self.canonical(member.group(1)), owner)
        self.unknown = set()

    @staticmethod
    def canonical(container):
        if container.startswith("std::map< "):
            key, mapped = split_top(container[len("std::map< "):-2])[:2]
            return f"std::map< {ELEMENT_ALIASES.get(key, key)},{ELEMENT_ALIASES.get(mapped, mapped)} >"
        found = VECTOR.match(container)
        if not found:
            return container
        element = found.group(1).strip()
        if element.endswith(" *"):
            element = f"loadspring::python::ObjectHandle< {element[:-2].strip()} >"
        return f"std::vector< {ELEMENT_ALIASES.get(element, element)} >"

    def class_name(self, cpp):
        name = cpp
        for prefix in ("API::", "swig::"):
            if name.startswith(prefix):
                name = name[len(prefix):]
        return name if name in self.classes else None

    def python(self, cpp, place, result=False):
        """The Python type of C++ type `cpp` at `place` ("Class.Method: param")."""
        if place in PYTHON_TYPES:
            return PYTHON_TYPES[place]
        for candidate in (cpp.strip(), bare(cpp)):
            if candidate in PYTHON_TYPES:
                known = PYTHON_TYPES[candidate]
                # a typedef: the type it stands for
                return self.python(known, place, result) if "::" in known else known
        cpp = bare(cpp)
        name = self.class_name(cpp)
        if name:
            return PYTHON_TYPES.get(f"-> {name}", name) if result else name
        found = OBJECT_HANDLE.match(cpp)
        if found:
            return self.python(found.group(1), "", result)
        found = CONTAINER_MEMBER.match(cpp)
        if found:
            container, member = found.groups()
            if member in ("size_type", "difference_type"):
                return "int"
            if member in ("iterator", "reverse_iterator"):
                return "SwigPyIterator"
            if member == "allocator_type":
                return PYTHON_TYPES["allocator_type"]
            if container.startswith("std::map< "):
                key, mapped = split_top(container[len("std::map< "):-2])
                if member == "key_type":
                    return self.python(key, "", result)
                if member in ("mapped_type", "value_type"):
                    return self.python(mapped, "", result)
            elif member == "value_type":
                return self.python(VECTOR.match(container).group(1), "", result)
        found = VECTOR.match(cpp)
        if cpp.startswith("std::map< ") and result and self.canonical(cpp) in self.containers:
            return self.containers[self.canonical(cpp)]
        if found:
            if result:
                listed = self.containers.get(self.canonical(cpp))
                if listed:
                    return listed
            else:
                element = self.python(found.group(1), "", result)
                if element:
                    return f"list[{element}]"
        self.unknown.add((place, cpp))
        return None

    def default(self, value):
        value = value.strip()
        value = DEFAULT_VALUES.get(value, value)
        if re.match(r"^-?\d+$|^True$|^False$|^None$|^'[^']*'$|^-?\d+\.\d*$", value):
            return value
        if re.match(r"^[A-Za-z_]\w*$", value):  # a module constant
            return value
        self.unknown.add(("default", value))
        return value


FORM_PARTS = re.compile(r"^(\w+)\((.*)\)(?: -> (.+))?$")


def parameter_parts(parameter):
    """(C++ type, name, default or None) of one parameter of a form."""
    default = None
    if "=" in parameter:
        parameter, default = parameter.split("=", 1)
    parameter = parameter.strip()
    found = re.match(r"^(.*?)\s*\b(\w+)$", parameter)
    if not found or not found.group(1):
        return parameter, "arg", default
    return found.group(1).strip(), found.group(2), default


def python_form(types, key, form):
    """The form in Python's types: (text, [(name, type, default)])."""
    owner, name = key
    where = f"{owner}.{name}" if owner else name
    found = FORM_PARTS.match(form)
    parameters = split_top(found.group(2))
    listed, shown = [], []
    for index, parameter in enumerate(parameters):
        cpp, pname, default = parameter_parts(parameter)
        if index == 0 and pname == "self" and owner:
            shown.append("self")
            continue
        ptype = types.python(cpp, f"{where}: {pname}")
        text = f"{pname}: {ptype}"
        if default is not None:
            default = types.default(default)
            text += f" = {default}"
        shown.append(text)
        listed.append((pname, ptype, default))
    out = f"{name}({', '.join(shown)})"
    if found.group(3) and name != "__init__":
        out += f" -> {types.python(found.group(3), f'{where}: return', result=True)}"
    return out, listed


def annotation(ptype):
    return ptype if ptype in BUILTIN_TYPES else f'"{ptype}"'


DEF_LINE = re.compile(r'^( *)def (\w+)\((.*)\)(?: -> "([^"]*)")?:$')
ANNOTATED = re.compile(r'^(\w+): "([^"]*)"(.*)$')


def python_def(types, key, line, single):
    """The def line with Python annotations; a method taking *args whose one
    form is `single` lists that form's parameters. Returns (line, the
    arguments to pass on in place of *args, or None)."""
    found = DEF_LINE.match(line)
    if not found:
        return line, None
    indent, name, parameters, result = found.groups()
    owner = key[0]
    where = f"{owner}.{name}" if owner else name
    passed = None
    shown = []
    parts = split_top(parameters)
    if single is not None and "*args" in parts and "**kwargs" not in parts:
        shown = [part for part in parts if part not in ("*args",)]
        for pname, ptype, default in single:
            text = f"{pname}: {annotation(ptype)}"
            if default is not None:
                text += " = " + (f"_loadspring.{default}" if re.match(r"^[A-Za-z_]\w*$", default)
                                 and default not in ("True", "False", "None") else default)
            shown.append(text)
        passed = ", ".join(pname for pname, _, _ in single)
    else:
        for part in parts:
            annotated = ANNOTATED.match(part)
            if annotated:
                pname, cpp, rest = annotated.groups()
                part = f"{pname}: {annotation(types.python(cpp, f'{where}: {pname}'))}{rest}"
            shown.append(part)
    out = f"{indent}def {name}({', '.join(shown)})"
    if result is not None:
        out += " -> " + annotation(types.python(result, f"{where}: return", result=True))
    return out + ":", passed


def merge(text, forms, types):
    lines = text.split("\n")
    out = []
    position = 0
    for key, index, indent in definitions(lines):
        out.extend(lines[position:index])
        lead = forms.get(key)
        translated = [python_form(types, key, form) for form in lead] if lead else []
        single = translated[0][1] if len(translated) == 1 else None
        line, passed = python_def(types, key, lines[index], single)
        out.append(line)
        position = index + 1
        if translated:
            doc = docstring_at(lines, index + 1)
            body = []
            if doc:
                body, position = doc
            out.append(indent + 'r"""')
            out.extend(indent + form for form, _ in translated)
            if any(line.strip() for line in body):
                out.append("")
                # keep the help text's own indentation relative to the body
                out.extend(line if not line.strip() or line.startswith(indent) else indent + line.strip()
                           for line in body)
            out.append(indent + '"""')
        if passed is not None:
            # the call that passed *args on: the same call with the parameters
            call = lines[position]
            if "*args" not in call:
                types.unknown.add((f"{key[0]}.{key[1]}", "a body without *args"))
            lines[position] = call.replace("*args", passed, 1)
    out.extend(lines[position:])
    return "\n".join(out)


# A method whose parameters carry Python default values: SWIG wrote one
# wrapper per number of arguments and a dispatcher over them.
DEFAULTED = re.compile(r"^ *def (\w+)\(([^)]*=[^)]*)\)")


def default_overloads(text):
    """The functions and methods whose default arguments SWIG turned into
    overloads."""
    lines = text.split("\n")
    found = []
    for (owner, name), index, _ in definitions(lines):
        if DEFAULTED.match(lines[index]):
            found.append(f"{owner}.{name}" if owner else name)
    return found


def main(arguments):
    if len(arguments) != 3:
        sys.exit(__doc__)
    doc_module, signature_module, output = arguments
    with open(doc_module, encoding="utf-8") as source:
        expanded = default_overloads(source.read())
    if expanded:
        sys.exit("signatures.py: give these methods %feature(\"compactdefaultargs\") in loadspring.i: "
                 + ", ".join(expanded))
    with open(signature_module, encoding="utf-8") as source:
        generated = source.read()
    forms = signatures(generated)
    types = Types(generated)
    with open(doc_module, encoding="utf-8") as source:
        text = merge(source.read(), forms, types)
    if types.unknown:
        sys.exit("signatures.py: add the Python types of these C++ types to PYTHON_TYPES: "
                 + "; ".join(f"{place or '?'}: {cpp}" for place, cpp in sorted(types.unknown)))
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as target:
        target.write(text)
    os.replace(temporary, output)


if __name__ == "__main__":
    main(sys.argv[1:])
