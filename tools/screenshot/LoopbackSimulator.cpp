/*
 * Serves a simulated processor on a port chosen at start-up, from a worker thread, with FIR blocks
 * delayed so the load window can be captured.
 */
#include "LoopbackSimulator.h"

#include "model/ExchangeCodes.h"

namespace qx {
namespace {

constexpr int kFirBlockLatencyMs = 1000;

sim::FaultPlan slowFirBlocks()
{
    sim::FaultPlan plan;
    plan.latencyByCode[request::kFirBlock] = kFirBlockLatencyMs;
    return plan;
}

} // namespace

LoopbackSimulator::LoopbackSimulator() : responder_(core_, slowFirBlocks()), port_(server_.ListenTcp(0))
{
    // port_ is already set here because members are initialised in declaration order.
    thread_ = std::thread([this] { server_.Run(); });
}

LoopbackSimulator::~LoopbackSimulator()
{
    // Stop comes first so that Run returns and the join can finish.
    server_.Stop();
    thread_.join();
}

} // namespace qx
