"""Puts each method's calling forms at the top of its help text.

SWIG makes the help texts of the Python methods from the doc comments of the
API headers (-doxygen); a method with a doc comment then gets no generated
signature. A second SWIG run without -doxygen and with autodoc writes the
forms instead, one line per overload:

    Enable(FrameTagTx self, bool enable)
    SessionDestroy(IGMPProtocol self, IGMPMemberSession session)
    SessionDestroy(IGMPProtocol self, IGMPMemberSession * session)

This script reads the docstrings of that second module and writes the first
one with those lines (and an empty line) before each method's help text, or
as the help text of a method that has none. A method is known by its class
and name (module functions by their name alone).

It also refuses a build in which SWIG turned the default arguments of a
method into overloads (the method lacks %feature("compactdefaultargs"),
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


def merge(text, forms):
    lines = text.split("\n")
    out = []
    position = 0
    for key, index, indent in definitions(lines):
        out.extend(lines[position:index + 1])
        position = index + 1
        lead = forms.get(key)
        if not lead:
            continue
        doc = docstring_at(lines, index + 1)
        body = []
        if doc:
            body, position = doc
        out.append(indent + 'r"""')
        out.extend(indent + form for form in lead)
        if any(line.strip() for line in body):
            out.append("")
            # keep the help text's own indentation relative to the body
            out.extend(line if not line.strip() or line.startswith(indent) else indent + line.strip()
                       for line in body)
        out.append(indent + '"""')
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
        forms = signatures(source.read())
    with open(doc_module, encoding="utf-8") as source:
        text = merge(source.read(), forms)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as target:
        target.write(text)
    os.replace(temporary, output)


if __name__ == "__main__":
    main(sys.argv[1:])
