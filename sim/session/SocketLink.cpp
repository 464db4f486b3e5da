/*
 * Wraps an asio TCP socket for the sim. SocketRoutes maps a requested address and port to a local
 * endpoint. SocketLink runs one read at a time into an inbox, hands bytes to at most one waiting
 * receiver, and writes queued sends one at a time. Flags for connected, closed, reset, peer end
 * and requested shutdown gate every step. Each asynchronous callback holds a shared pointer to the
 * link, so the link lives until its pending operations complete. Reading pauses while the inbox
 * holds kMaxReceive bytes and resumes as take drains it.
 */
#include "sim/session/SocketLink.h"

#include <algorithm>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>

namespace loadspring {
namespace sim {

namespace {

// The size of each read buffer; because reading only pauses at the limit, the inbox can exceed
// kMaxReceive by up to one chunk.
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

std::optional<boost::asio::ip::tcp::endpoint> SocketRoutes::resolve(const std::string& address, int port) const {
    const auto routed = fRoutes.find({address, port});
    if (routed != fRoutes.end()) {
        return boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), routed->second);
    }
    boost::system::error_code error;
    const boost::asio::ip::address parsed = boost::asio::ip::make_address(address, error);
    // Otherwise only a loopback literal with a port from 1 to 65535 is accepted; host names and
    // other addresses give nothing.
    if (error || !parsed.is_loopback() || port < 1 || port > 65535) return std::nullopt;
    return boost::asio::ip::tcp::endpoint(parsed, static_cast<unsigned short>(port));
}

void SocketLink::connect(const boost::asio::ip::tcp::endpoint& to, std::function<void(bool)> done) {
    auto self = shared_from_this();
    fSocket.async_connect(to, [self, done = std::move(done)](const boost::system::error_code& error) {
        // A link closed while connecting reports failure even when the connect itself succeeded.
        if (error || self->fClosed) {
            done(false);
            return;
        }
        self->fConnected = true;
        boost::system::error_code ignored;
        self->fSocket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        self->fLocalPort = self->fSocket.local_endpoint(ignored).port();
        // Reading starts before done is called, so data that arrives at once is buffered.
        self->readMore();
        done(true);
    });
}

void SocketLink::readMore() {
    // One read at a time; reading stops after end, reset or close, and while the inbox is full.
    if (fReading || !fConnected || fClosed || fReset || fPeerEnded || fInbox.size() >= kMaxReceive) return;
    fReading = true;
    fChunk.resize(kReadChunk);
    auto self = shared_from_this();
    fSocket.async_read_some(boost::asio::buffer(&fChunk[0], fChunk.size()),
                            [self](const boost::system::error_code& error, std::size_t n) {
                                self->fReading = false;
                                if (self->fClosed) return;
                                // Bytes that arrive together with an end or an error are kept, and
                                // deliver hands them out before it.
                                if (n > 0) {
                                    self->fInbox.append(self->fChunk.data(), n);
                                    self->fReceivedBytes += static_cast<std::int64_t>(n);
                                }
                                if (error == boost::asio::error::eof) {
                                    self->fPeerEnded = true;
                                } else if (error) {
                                    self->fReset = true;
                                    // A read error also fails every pending write.
                                    self->failWrites();
                                }
                                self->deliver();
                                self->readMore();
                            });
}

void SocketLink::deliver() {
    // The waiter is moved out and cleared before it is called, so it can call receive again from
    // inside.
    if (!fWaiter) return;
    Received waiter;
    // Buffered bytes come before reset or end, so data is not lost to a later error.
    if (!fInbox.empty()) {
        waiter = std::move(fWaiter);
        fWaiter = nullptr;
        waiter(Event::Bytes, take());
    } else if (fReset || fClosed) {
        waiter = std::move(fWaiter);
        fWaiter = nullptr;
        waiter(Event::Reset, std::string());
    } else if (fPeerEnded) {
        waiter = std::move(fWaiter);
        fWaiter = nullptr;
        waiter(Event::End, std::string());
    }
}

void SocketLink::receive(Received done) {
    // Only one waiter is kept; a newer receive ends the older one with Reset.
    if (fWaiter) {
        Received previous = std::move(fWaiter);
        fWaiter = nullptr;
        previous(Event::Reset, std::string());
    }
    fWaiter = std::move(done);
    deliver();
}

std::string SocketLink::take() {
    // Hands out at most kMaxReceive bytes, then calls readMore to resume a paused read now that
    // the inbox has shrunk.
    const std::size_t n = std::min(fInbox.size(), kMaxReceive);
    std::string bytes = fInbox.substr(0, n);
    fInbox.erase(0, n);
    readMore();
    return bytes;
}

void SocketLink::send(std::string bytes, Done done) {
    // Refused at once after a reset or close, before connecting, or once shutdownSend has been
    // asked for.
    if (fReset || fClosed || !fConnected || fShutRequested) {
        done(false);
        return;
    }
    fWrites.push_back(Write{std::move(bytes), std::move(done)});
    writeNext();
}

void SocketLink::writeNext() {
    if (fWriting || fClosed || fReset) return;
    if (fWrites.empty()) {
        // Once the queue drains, a requested shutdown half-closes the send side exactly once.
        if (fShutRequested && !fSendShut) {
            fSendShut = true;
            boost::system::error_code ignored;
            fSocket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        }
        return;
    }
    fWriting = true;
    auto self = shared_from_this();
    boost::asio::async_write(fSocket, boost::asio::buffer(fWrites.front().bytes),
                             [self](const boost::system::error_code& error, std::size_t n) {
                                 self->fWriting = false;
                                 if (self->fWrites.empty()) return;
                                 // failWrites already reported this write; its entry stayed only
                                 // to keep the buffer alive.
                                 if (!self->fWrites.front().done) {  // failed meanwhile
                                     self->fWrites.pop_front();
                                     return;
                                 }
                                 if (error) {
                                     // An error caused by close is not marked as a reset; deliver
                                     // still reports Reset for a closed link.
                                     self->fReset = !self->fClosed;
                                     self->failWrites();
                                     self->deliver();
                                     return;
                                 }
                                 self->fSentBytes += static_cast<std::int64_t>(n);
                                 Done done = std::move(self->fWrites.front().done);
                                 self->fWrites.pop_front();
                                 done(true);
                                 self->writeNext();
                             });
}

void SocketLink::failWrites() {
    // A write in progress keeps its bytes in place until it completes.
    std::vector<Done> failed;
    for (Write& write : fWrites) {
        if (write.done) failed.push_back(std::move(write.done));
        write.done = nullptr;
    }
    // Keeps the front entry while a write is in flight, because async_write still reads its bytes;
    // the write's completion pops it.
    fWrites.erase(fWrites.begin() + (fWriting && !fWrites.empty() ? 1 : 0), fWrites.end());
    // The callbacks run after the queue is edited, so one that calls send again finds the link
    // already failed.
    for (Done& done : failed) done(false);
}

void SocketLink::shutdownSend() {
    if (fShutRequested) return;
    fShutRequested = true;
    writeNext();
}

void SocketLink::close() {
    if (fClosed) return;
    fClosed = true;
    boost::system::error_code ignored;
    // Closing the socket makes pending operations complete with errors, and their callbacks see
    // fClosed.
    fSocket.close(ignored);
    failWrites();
    // A waiting receiver gets Reset.
    deliver();
}

}  // namespace sim
}  // namespace loadspring
