#pragma once
// Reading a pcap file back with libpcap, for the tests of the files the
// library writes and of the streams the simulated server dumps.

#include <gtest/gtest.h>
#include <pcap/pcap.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pcaptest {

struct Read {
    long long seconds;
    long long fraction;  // microseconds or nanoseconds, as asked
    std::uint32_t captured;
    std::uint32_t length;
    std::vector<unsigned char> bytes;
};

// The records of `file` with its snapshot length; the link type must be
// Ethernet. A file libpcap refuses fails the test and reads as no records.
inline std::vector<Read> ReadWithLibpcap(const std::string& file, bool nanoseconds, int& snaplen) {
    char error[PCAP_ERRBUF_SIZE] = {};
    const unsigned int tstamp = nanoseconds ? PCAP_TSTAMP_PRECISION_NANO : PCAP_TSTAMP_PRECISION_MICRO;
    std::unique_ptr<pcap_t, void (*)(pcap_t*)> pcap(
        pcap_open_offline_with_tstamp_precision(file.c_str(), tstamp, error), pcap_close);
    if (!pcap) {
        ADD_FAILURE() << error;
        return {};
    }
    snaplen = pcap_snapshot(pcap.get());
    EXPECT_EQ(pcap_datalink(pcap.get()), DLT_EN10MB);
    std::vector<Read> records;
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    while (pcap_next_ex(pcap.get(), &header, &data) == 1) {
        records.push_back(Read{header->ts.tv_sec, header->ts.tv_usec, header->caplen, header->len,
                               std::vector<unsigned char>(data, data + header->caplen)});
    }
    return records;
}

}  // namespace pcaptest
