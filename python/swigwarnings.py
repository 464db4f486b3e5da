"""Runs SWIG and treats its warnings as errors, except one kind that is the
object model's own business.

Every API object derives from bases that scripts never see: the description
data, back references and instance counting of API::AbstractObject, the
connection holders, and proxy::Proxiable<T> / ClientObject<T>, which are
instantiated once per class. SWIG reports each such base as unknown (warning
401) and leaves it out, which is what the binding wants. The same warning for
any other base would mean that the methods scripts should inherit from it
(the getters of a template base, for example) are silently missing, so it
fails the build like every other warning.

usage: swigwarnings.py SWIG_EXECUTABLE SWIG_ARGUMENTS...
"""

import re
import subprocess
import sys

# The bases left out on purpose: a plain class name or a template name
# (whatever its arguments).
OBJECT_MODEL_BASES = (
    "MetaData",
    "WithBackReference",
    "CountedInstance",
    "ClientHolder",
    "proxy::Proxiable<",
    "Morvanta::RPC::ClientObject<",
)

UNKNOWN_BASE = re.compile(
    r": Warning 401: (?:Nothing known about base class '(?P<base>[^']*)'\. Ignored\."
    r"|Maybe you forgot to instantiate '(?P<template>[^']*)' using %template\.)$")
WARNING = re.compile(r": Warning \d+:")


def is_object_model_base(name: str) -> bool:
    name = name.replace(" ", "")
    return any(name == base or (base.endswith("<") and name.startswith(base))
               for base in OBJECT_MODEL_BASES)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: swigwarnings.py SWIG_EXECUTABLE SWIG_ARGUMENTS...\n")
        return 2
    process = subprocess.run(argv[1:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failed = process.returncode != 0
    for line in process.stdout.splitlines():
        match = UNKNOWN_BASE.search(line)
        if match and is_object_model_base(match.group("base") or match.group("template")):
            continue
        sys.stderr.write(line + "\n")
        if WARNING.search(line):
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
