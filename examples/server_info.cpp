// Connects to a test server and prints the description of the object tree:
// the server, its interfaces and its service information.
//
//   server-info [HOST [PORT]]
//
// HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
// examples/installed builds this program against an installed library.

#include <cstdlib>
#include <iostream>
#include <string>

#include "api/core/Exception.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"

int main(int argc, char** argv) {
    if (argc > 3) {
        std::cerr << "usage: server-info [HOST [PORT]]\n";
        return 2;
    }
    const std::string host = argc > 1 ? argv[1] : "127.0.0.1";
    const int port = argc > 2 ? std::atoi(argv[2]) : 9002;
    try {
        API::Loadspring* root = API::Loadspring::InstanceGet();
        std::cout << "loadspring " << root->APIVersionGet() << "\n";
        API::LoadspringServer* server = root->ServerAdd(host, port);
        std::cout << root->DescriptionGet() << std::endl;
        root->ServerRemove(*server);
    } catch (const API::Exception& error) {
        std::cerr << "server-info: " << error.getMessage() << "\n";
        return 1;
    }
    return 0;
}
