/*
 * Implements the PPPoE client and its status texts. The constructor creates the server object from
 * the port, and Initialize then builds the single PPP link. Impl keeps the link, the pending
 * start, the service name the server accepted and the last collected session id. StartAsync and
 * Start share one pending request, so an asynchronous start is collected by the next Start. Every
 * accessor goes through impl(), which throws once Finalize has moved Impl out.
 */
#include "api/access/PPPoEClient.h"

#include <stdexcept>

#include "api/access/AccessDetail.h"
#include "api/access/PPPProtocol.h"
#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "types/PPPoECommands.h"

namespace API {

namespace Command = Morvanta::Communication::PPPoE::Client;

namespace {

// Maps each of the five statuses to its name for ConvertPPPoEStatusToString and operator<<.
const EnumTexts<PPPoEStatus> kStatuses{{{PPPoEStatus::Initial, "Initial"},
                                        {PPPoEStatus::Discovering, "Discovering"},
                                        {PPPoEStatus::Requesting, "Requesting"},
                                        {PPPoEStatus::SessionActive, "SessionActive"},
                                        {PPPoEStatus::Terminated, "Terminated"}},
                                       "PPPoEStatus: "};

}  // namespace

std::string ConvertPPPoEStatusToString(PPPoEStatus status) { return kStatuses.ToText(status); }

std::ostream& operator<<(std::ostream& stream, PPPoEStatus status) {
    return stream << ConvertPPPoEStatusToString(status);
}

class PPPoEClient::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    ChildObject<PPPProtocol> link;
    // With KeepFirst, a StartAsync made while a start is pending keeps the first request instead
    // of sending another.
    Detail::PendingRequest<Command::Start> start{Detail::PendingRequest<Command::Start>::Rule::KeepFirst};
    // Stays 0 until a Start returns an id.
    int sessionId = 0;
    std::string serviceName;
};

PPPoEClient::PPPoEClient(LoadspringPort& port)
    : Layer25Configuration(port, "PPPoEClient"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

PPPoEClient::~PPPoEClient() = default;

bool PPPoEClient::Initialize() {
    RegisterAttribute("ServiceName", &PPPoEClient::ServiceNameGet);
    RegisterAttribute("Status", &PPPoEClient::StatusGet);
    // The link is built and initialized in a local first and stored only afterwards, so if either
    // step throws, the local owner releases it and impl().link stays empty.
    ChildObject<PPPProtocol> link(new PPPProtocol(*this));
    link->Initialize();
    impl().link = std::move(link);
    return Layer25Configuration::Initialize();
}

bool PPPoEClient::Finalize() {
    // Detached first; the pending start goes unread, then the link.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    return Layer25Configuration::Finalize();
}

PPPoEClient::Impl& PPPoEClient::impl() const {
    if (!fImpl) throw std::logic_error("PPPoEClient used after it was finalized");
    return *fImpl;
}

void PPPoEClient::ServiceNameSet(const std::string& serviceName) {
    // The server is asked first and the name is stored only if the send returns, so a refused name
    // leaves the previous one in place.
    Send<Command::SetServiceName>(serviceName);
    impl().serviceName = serviceName;
}

std::string PPPoEClient::ServiceNameGet() const { return impl().serviceName; }

void PPPoEClient::StartAsync() { impl().start.Start(*this); }

int PPPoEClient::Start() {
    // If Collect throws, the assignment is skipped and the previous session id stays.
    const int sessionId = impl().start.Collect(*this);
    impl().sessionId = sessionId;
    return sessionId;
}

int PPPoEClient::SessionIdGet() const { return impl().sessionId; }

void PPPoEClient::Terminate() { Send<Command::Terminate>(); }

PPPoEStatus PPPoEClient::StatusGet() const {
    const int value = Send<Command::GetStatus>();
    // Casting to unsigned turns negatives into very large values, so one comparison rejects values
    // both below 0 and above Terminated; for example, -1 becomes 4294967295 and 5 stays 5, and
    // both exceed 4.
    if (static_cast<unsigned>(value) > static_cast<unsigned>(PPPoEStatus::Terminated)) {
        throw InvalidEnumException<Command::Status>(static_cast<Command::Status>(value));
    }
    // Only 0 to 4 reach this line, and each is a named status.
    return static_cast<PPPoEStatus>(value);
}

// Returns the link that Initialize stored; it does not create one.
PPPProtocol* PPPoEClient::PppGet() { return impl().link.Get(); }

LoadspringServer* PPPoEClient::ServerGet() { return impl().port.ServerGet(); }

// The type argument is ignored: every schedule type is refused.
void PPPoEClient::createSchedule(const std::type_info&) { throw PrivateExceptions::NotImplemented(); }

// The port's Layer25PPPoEAdd, Layer25PPPoEGet and Layer25PPPoERemove.
LS_PORT_CHILD_OPERATIONS(PPPoEClient, Layer25PPPoE)

}  // namespace API
