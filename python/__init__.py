"""loadspringll: the Python interface of the loadspring client library.

Everything the extension module exposes is available from the package:

    import loadspringll as ls
    server = ls.LS().ServerAdd("127.0.0.1")
    for interface in server.InterfaceNamesGet():
        print(interface)
"""

from .loadspring import *  # noqa: F401,F403
from .loadspring import cvar  # noqa: F401
from .loadspring import __lshift__  # noqa: F401  (the star import leaves out names with "_")
from . import _loadspring  # noqa: F401
from ._version import __version__  # noqa: F401
