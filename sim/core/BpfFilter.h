#pragma once
// A receive filter of the simulated server: a BPF expression compiled once
// for Ethernet frames, matched against the bytes of a frame content. An empty
// expression matches every frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct bpf_program;

namespace loadspring {
namespace sim {

class BpfFilter {
public:
    // A bad expression raises std::invalid_argument naming it and the
    // compiler's reason.
    explicit BpfFilter(const std::string& expression);
    ~BpfFilter();
    BpfFilter(BpfFilter&&) noexcept;
    BpfFilter& operator=(BpfFilter&&) noexcept;

    const std::string& expression() const { return fExpression; }
    bool matches(const std::vector<std::uint8_t>& frame) const;

private:
    std::string fExpression;
    std::unique_ptr<bpf_program> fProgram;
};

}  // namespace sim
}  // namespace loadspring
