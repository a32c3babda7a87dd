#pragma once
// The program's own windows against the simulator program qx73b-sim run as a
// process of its own on 127.0.0.1, as a user runs it: in real time, with its
// log of the frames it received, which a test reads back.

#include "FrameLog.h"
#include "ProgramWithSimulator.h"
#include "SimProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class ProgramWithSimProgram : public ProgramWithSimulator
{
protected:
    void TearDown() override
    {
        ProgramWithSimulator::TearDown();
        simulator.reset();
    }

    // Starts the simulator with these switches besides its TCP server and its
    // log, and points the main window at it before its start timer fires.
    void startSimProgram(std::vector<std::string> switches)
    {
        switches.insert(switches.end(), {"--tcp", "127.0.0.1:0", "--log", log.string()});
        simulator = std::make_unique<qx::test::SimProgram>(QX_SIM_PROGRAM, switches);
        ASSERT_TRUE(simulator->Started());
        const std::uint16_t port = simulator->ReadTcpPort();
        ASSERT_NE(port, 0) << "the simulator names its port";
        pointAt(port);
    }

    // How many command frames with this code the simulator has received.
    int received(std::uint8_t code) const
    {
        constexpr std::size_t kCodeOffset = 5;
        std::ifstream in(log);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            const auto entry = qx::sim::ParseTraceLine(line);
            if (entry && entry->direction == qx::sim::TraceEntry::Direction::Received &&
                entry->bytes.size() > kCodeOffset && entry->bytes[kCodeOffset] == code)
                ++count;
        }
        return count;
    }

    qx::test::TempDir folder;
    const std::filesystem::path log = folder / "sim.log";
    std::unique_ptr<qx::test::SimProgram> simulator;
};
