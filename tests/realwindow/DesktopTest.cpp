// SPDX-License-Identifier: GPL-3.0-or-later
#include "realwindow/Desktop.h"
#include "ui/Texts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loopback port that nothing listens on now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// The local addresses listening on `port`, as `ss` prints them: "127.0.0.1", "[::1]", "*".
std::vector<std::string> ListeningAddresses(int port) {
    const rw::ToolResult listening =
        rw::RunTool({"ss", "-ltnH", "sport = :" + std::to_string(port)}, {}, 5s);
    std::vector<std::string> addresses;
    std::istringstream lines(listening.Output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string state, received, sent, local;
        if (fields >> state >> received >> sent >> local)
            addresses.push_back(local.substr(0, local.rfind(':')));
    }
    return addresses;
}

bool IsLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "[::1]";
}

// The display the service announces in its log once its server accepts clients.
std::string ServedDisplay(const std::string& log_path, std::chrono::milliseconds timeout) {
    const std::string announcement = "Serving display ";
    for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline;
         std::this_thread::sleep_for(20ms)) {
        std::ifstream log(log_path);
        for (std::string line; std::getline(log, line);)
            if (line.starts_with(announcement))
                return line.substr(announcement.size(),
                                   line.find(' ', announcement.size()) - announcement.size());
    }
    return {};
}

// The service that ./run starts on a machine without a display, on a port of the test's.
TEST(VncService, ServesTheWindowToThisMachineOnlyAndEndsWithTheProgram) {
    const int port = FreePort();
    ASSERT_NE(port, 0);
    const std::string log_path = testing::TempDir() + "zarvel-vnc" + std::to_string(port) + ".log";
    rw::ChildProcess service = rw::ChildProcess::StartGroup(
        {ZARVEL_SERVE_VNC, ZARVEL_BINARY, std::to_string(port)}, {}, log_path);
    ASSERT_TRUE(service.Started());

    std::vector<std::string> addresses;
    for (const auto deadline = Clock::now() + 10s;
         (addresses = ListeningAddresses(port)).empty() && Clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(addresses.empty()) << "nothing listens on port " << port << "; see " << log_path;
    for (const std::string& address : addresses)
        EXPECT_TRUE(IsLoopback(address)) << "port " << port << " is open on " << address;

    const std::string display = ServedDisplay(log_path, 5s);
    ASSERT_FALSE(display.empty()) << "the service named no display; see " << log_path;
    rw::Desktop desktop(display);

    // The window's client is cut off, as when its X server goes away under it: the program
    // ends, and the VNC server must not outlive it. A window found while the program is still
    // starting may be gone by the time it is cut off, on a busy machine, so another is sought.
    // xdotool itself may fail after the cut: the server it speaks to ends with the program, and
    // on a busy machine before xdotool has closed its connection. A service that ends within a
    // moment of the cut was cut off all the same.
    bool cut_off = false;
    for (const auto deadline = Clock::now() + 15s; !cut_off && Clock::now() < deadline;) {
        const auto window = desktop.FindWindow("^" + std::string(Texts::WindowCaption) + "$", 5s);
        if (!window)
            continue;
        cut_off = desktop.XDoTool({"windowkill", *window});
        for (const auto moment = Clock::now() + 2s;
             !cut_off && Clock::now() < moment && service.Running();)
            std::this_thread::sleep_for(20ms);
        cut_off = cut_off || !service.Running();
    }
    ASSERT_TRUE(cut_off) << "no window on the served display to cut off; see " << log_path;
    const auto deadline = Clock::now() + 10s;
    while (service.Running() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(service.Running()) << "the service goes on after its program ended";
    EXPECT_TRUE(ListeningAddresses(port).empty()) << "the VNC server outlived the program";
}

} // namespace
