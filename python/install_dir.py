"""Prints the package directory of this interpreter below an install prefix,
relative to that prefix: the directory the interpreter searches when the
package is installed with that prefix (Debian: dist-packages)."""

import os
import sys
import sysconfig


def package_dir(prefix: str) -> str:
    prefix = os.path.normpath(prefix)
    schemes = sysconfig.get_scheme_names()
    if prefix == "/usr" and "deb_system" in schemes:
        scheme, base = "deb_system", prefix
    elif prefix == "/usr/local" and "posix_local" in schemes:
        # Debian's local scheme puts "local/" below its base.
        scheme, base = "posix_local", "/usr"
    else:
        scheme, base = "posix_prefix", prefix
    path = sysconfig.get_path("platlib", scheme, vars={"base": base, "platbase": base})
    return os.path.relpath(path, prefix)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: install_dir.py PREFIX")
    print(package_dir(sys.argv[1]))
