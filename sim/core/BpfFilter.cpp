/*
 * Compiles a BPF expression once against a dead Ethernet pcap handle and keeps the program,
 * freeing its code on destruction or when a move replaces it. A moved-from filter holds no
 * program, so both the destructor and move assignment check before freeing. matches runs the
 * stored program over a frame's bytes, treating the frame as fully captured.
 */
#include "sim/core/BpfFilter.h"

#include <pcap/pcap.h>

#include <mutex>
#include <stdexcept>

namespace loadspring {
namespace sim {

BpfFilter::BpfFilter(const std::string& expression) : fExpression(expression), fProgram(new bpf_program{}) {
    // Older libpcap compilers share state between calls.
    static std::mutex compiling;
    std::lock_guard<std::mutex> lock(compiling);
    // The link type makes the compiled offsets read Ethernet headers, matching the frames that
    // matches() later receives.
    pcap_t* dead = pcap_open_dead(DLT_EN10MB, 65535);
    if (dead == nullptr) throw std::runtime_error("BPF filter: cannot open a pcap handle");
    const int rc = pcap_compile(dead, fProgram.get(), expression.c_str(), 1, PCAP_NETMASK_UNKNOWN);
    // The reason is copied out before pcap_close because the error text lives in the handle.
    const std::string reason = rc == 0 ? "" : pcap_geterr(dead);
    pcap_close(dead);
    if (rc != 0) throw std::invalid_argument("Invalid filter expression \"" + expression + "\": " + reason);
}

BpfFilter::~BpfFilter() {
    if (fProgram) pcap_freecode(fProgram.get());
}

BpfFilter::BpfFilter(BpfFilter&&) noexcept = default;

BpfFilter& BpfFilter::operator=(BpfFilter&& other) noexcept {
    if (this != &other) {
        if (fProgram) pcap_freecode(fProgram.get());
        fExpression = std::move(other.fExpression);
        fProgram = std::move(other.fProgram);
    }
    return *this;
}

bool BpfFilter::matches(const std::vector<std::uint8_t>& frame) const {
    pcap_pkthdr header{};
    // caplen and len are both the frame size, so the program sees the whole frame as captured.
    header.caplen = header.len = static_cast<bpf_u_int32>(frame.size());
    return pcap_offline_filter(fProgram.get(), &header, frame.data()) != 0;
}

}  // namespace sim
}  // namespace loadspring
