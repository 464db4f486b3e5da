"""Turns the single-phase module initialisation that SWIG 4.1 writes into a
multi-phase one.

SWIG emits

    extern "C" SWIGEXPORT PyObject *SWIG_init(void) {
      PyObject *m, *d, *md, *globals;
      static struct PyModuleDef SWIG_module = {..., -1, SwigMethods, ...};
      ...
      m = PyModule_Create(&SWIG_module);
      ... (runtime set-up, classes, constants, variables)
      return m;
    }

and this script rewrites it into

    static int SWIG_mod_exec(PyObject *m) { ... the same set-up ...; return 0; }
    static PyModuleDef_Slot SWIG_mod_slots[] = {{Py_mod_exec, SWIG_mod_exec}, {0, NULL}};
    static struct PyModuleDef SWIG_module = {..., 0, SwigMethods, SWIG_mod_slots, ...};
    extern "C" SWIGEXPORT PyObject *SWIG_init(void) { return PyModuleDef_Init(&SWIG_module); }

The interpreter then creates the module object itself and runs the execution
slot on it. Every pattern must match exactly as expected; anything else (a
SWIG version that writes the function differently) fails the build.

usage: postprocess.py INPUT OUTPUT
"""

import os
import re
import sys

HEADER = re.compile(
    r'#ifdef __cplusplus\n'
    r'extern "C"\n'
    r'#endif\n'
    r'\n?'
    r'SWIGEXPORT[ ]*\n'
    r'#if PY_VERSION_HEX >= 0x03000000\n'
    r'PyObject\*\n'
    r'#else\n'
    r'void\n'
    r'#endif\n'
    r'SWIG_init\(void\) \{\n'
    r'  PyObject \*m, \*d, \*md, \*globals;\n')

FOOTER = re.compile(
    r'#if PY_VERSION_HEX >= 0x03000000\n'
    r'  return m;\n'
    r'#else\n'
    r'  return;\n'
    r'#endif\n'
    r'\}\n')

MODULE_DEF = re.compile(
    r'#if PY_VERSION_HEX >= 0x03000000\n'
    r'  static struct PyModuleDef SWIG_module = \{\n'
    r'    PyModuleDef_HEAD_INIT,\n'
    r'    SWIG_name,\n'
    r'    NULL,\n'
    r'    -1,\n'
    r'    SwigMethods,\n'
    r'    NULL,\n'
    r'    NULL,\n'
    r'    NULL,\n'
    r'    NULL\n'
    r'  \};\n'
    r'#endif\n')

MODULE_CREATE = re.compile(
    r'#if PY_VERSION_HEX >= 0x03000000\n'
    r'  m = PyModule_Create\(&SWIG_module\);\n'
    r'#else\n'
    r'  m = Py_InitModule\(SWIG_name, SwigMethods\);\n'
    r'#endif\n')

RETURN_NULL = re.compile(r'\breturn NULL;')

EXEC_HEADER = (
    '/* Multi-phase initialisation: the interpreter creates the module from\n'
    ' * SWIG_module and runs this execution slot on it (written by\n'
    ' * python/postprocess.py from the single-phase SWIG_init). */\n'
    'static int\n'
    'SWIG_mod_exec(PyObject *m) {\n'
    '  PyObject *d, *md, *globals;\n')

EXEC_FOOTER = '  return 0;\n}\n'

ENTRY = '''
static PyModuleDef_Slot SWIG_mod_slots[] = {
  {Py_mod_exec, (void *)SWIG_mod_exec},
  {0, NULL}
};

static struct PyModuleDef SWIG_module = {
  PyModuleDef_HEAD_INIT,
  SWIG_name,      /* m_name */
  NULL,           /* m_doc */
  0,              /* m_size */
  SwigMethods,    /* m_methods */
  SWIG_mod_slots, /* m_slots */
  NULL,           /* m_traverse */
  NULL,           /* m_clear */
  NULL            /* m_free */
};

#ifdef __cplusplus
extern "C"
#endif
SWIGEXPORT PyObject *
SWIG_init(void) {
  return PyModuleDef_Init(&SWIG_module);
}
'''


class PatternError(Exception):
    pass


def replace_once(pattern, replacement, text, what):
    result, count = pattern.subn(lambda _match: replacement, text)
    if count != 1:
        raise PatternError(f"expected exactly one {what}, found {count}")
    return result


def convert(source: str) -> str:
    headers = list(HEADER.finditer(source))
    if len(headers) != 1:
        raise PatternError(f"expected exactly one SWIG_init definition, found {len(headers)}")
    start, body_start = headers[0].start(), headers[0].end()

    footer = FOOTER.search(source, body_start)
    if footer is None:
        raise PatternError("end of SWIG_init ('return m;' and the closing brace) not found")
    body = source[body_start:footer.start()]

    body = replace_once(MODULE_DEF, '', body, "static PyModuleDef in SWIG_init")
    body = replace_once(MODULE_CREATE,
                        '  /* the module object m is created by the interpreter */\n',
                        body, "module creation in SWIG_init")
    if re.search(r'\breturn m;', body) or re.search(r'\bPyModule_Create\b', body):
        raise PatternError("SWIG_init still returns or creates the module after the rewrite")
    body = RETURN_NULL.sub('return -1;', body)

    return (source[:start] + EXEC_HEADER + body + EXEC_FOOTER + ENTRY +
            source[footer.end():])


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: postprocess.py INPUT OUTPUT\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        source = f.read()
    try:
        result = convert(source)
    except PatternError as error:
        sys.stderr.write(f"postprocess.py: {argv[1]}: {error}\n")
        return 1
    temporary = argv[2] + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(result)
    os.replace(temporary, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
