// The three Camera Link transports, each against its substitute library built from the
// simulated camera, and against libraries that lack an entry point.

#include <functional>
#include <memory>

#include "clserial_env.h"
#include "link/ClLibrary.h"
#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"
#include "support/ScriptedPlatform.h"

namespace txtest {
namespace {

using Factory = std::function<std::unique_ptr<tx::Transport>(tx::Platform&)>;

// Returns a factory, so each test builds a fresh transport of type T on its own platform.
template <class T>
Factory Make() {
    return [](tx::Platform& platform) { return std::make_unique<T>(platform); };
}

struct Generation {
    const char* name;
    Factory make;
    // The list with TXCAMSIM_PORTS naming two models.
    std::vector<std::string> twoPortEntries;
    // How many entries a directory of broken libraries yields.
    int brokenEntries;
};

// spec2000 lists library files, spec2001 one entry for the library, ver11 one entry per port
// naming its model. Only spec2000 still lists a broken library, since it lists by file name.
const Generation kGenerations[] = {
    {"spec2000", Make<tx::ClSerial2000Transport>(), {"clsersim.so"}, 1},
    {"spec2001", Make<tx::ClSerial2001Transport>(), {"Simulated Camera Link"}, 0},
    {"ver11",
     Make<tx::ClSerialV11Transport>(),
     {"Simulated Camera Link - Port 0 (TX-7340C-NRLX)",
      "Simulated Camera Link - Port 1 (TX-3860M-NRLX)"},
     0},
};

void PrintTo(const Generation& generation, std::ostream* os) {
    *os << generation.name;
}

class ClSerialTransportTest : public ClSerialEnvTest,
                              public ::testing::WithParamInterface<Generation> {
  protected:
    ScriptedPlatform platform;
    // Built from GetParam in the member initializer, which gtest allows while constructing a
    // parameterized fixture, so each test gets a fresh transport.
    std::unique_ptr<tx::Transport> transport = GetParam().make(platform);
};

TEST_P(ClSerialTransportTest, ListsThePortsOfItsLibrary) {
    // The ports are set before the first PortCount, which reads them from the environment.
    SetPorts("TX-7340C-NRLX;TX-3860M-NRLX");
    EXPECT_EQ(Entries(*transport), GetParam().twoPortEntries);
    // A negative index and one past the last entry both give an empty name.
    EXPECT_EQ(transport->PortName(-1), "");
    EXPECT_EQ(transport->PortName(static_cast<int>(GetParam().twoPortEntries.size())), "");
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_P(ClSerialTransportTest, QueryLineIsAnsweredThroughTheLibrary) {
    ASSERT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(transport->Open(0, 9600));
    // A supported rate set on an open port succeeds without a message box.
    EXPECT_TRUE(transport->SetBaudRate(9600));

    ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
    // Closed before the log is read.
    transport->Close();

    EXPECT_EQ(LogLines(), (std::vector<std::string>{"RX MD?", "TX MD=TX-7340C-NRLX"}));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_P(ClSerialTransportTest, ClosedPortNeitherReadsNorWrites) {
    std::uint8_t byte = 0;
    // A never-opened transport returns 0 bytes at once with a zero time-out, and its write fails.
    EXPECT_EQ(transport->Take(&byte, 1, 0), 0);
    EXPECT_FALSE(WriteText(*transport, "MD?\r\n"));
    transport->Close();  // harmless with nothing open

    ASSERT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(transport->Open(0, 9600));
    transport->Close();
    EXPECT_EQ(transport->Take(&byte, 1, 0), 0);
    EXPECT_FALSE(WriteText(*transport, "MD?\r\n"));
    // The empty log shows that neither failed write reached the library.
    EXPECT_TRUE(LogLines().empty());
}

TEST_P(ClSerialTransportTest, PortCanBeOpenedAgainAfterClose) {
    ASSERT_GT(transport->PortCount(), 0);
    // Two rounds: Close must release the library port, or the second Open could not have it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(transport->Open(0, 9600)) << "round " << round;
        ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
        EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
        transport->Close();
    }
}

TEST_P(ClSerialTransportTest, OpeningAgainWithoutCloseReleasesThePortFirst) {
    ASSERT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(transport->Open(0, 9600));
    // The library refuses a second open of a port in use; the transport gives its own port up.
    ASSERT_TRUE(transport->Open(0, 9600));
    ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
}

TEST_P(ClSerialTransportTest, ListingWhileOpenKeepsThePortWorking) {
    ASSERT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(transport->Open(0, 9600));
    // Listing again while open must not disturb the open port.
    EXPECT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
}

TEST_P(ClSerialTransportTest, BytesThatCameBeforeATimeOutAreKept) {
    ASSERT_GT(transport->PortCount(), 0);
    ASSERT_TRUE(transport->Open(0, 9600));
    ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
    std::uint8_t buffer[64] = {};
    // One Take with a 20 ms time-out returns every byte collected so far, CR LF included; got is
    // the byte count, 18 here.
    const int got = transport->Take(buffer, sizeof buffer, 20);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(got)),
              "MD=TX-7340C-NRLX\r\n");
    // Nothing is left over after the single Take.
    EXPECT_EQ(transport->Take(buffer, 1, 0), 0);
}

TEST_P(ClSerialTransportTest, LibraryLackingAnEntryPointIsRefusedWithoutMessage) {
    SetLibraryDir(kBrokenLibDir);
    // 1 for spec2000, which lists the broken file by name, 0 for the others. Open then fails
    // everywhere without a box.
    EXPECT_EQ(transport->PortCount(), GetParam().brokenEntries);
    EXPECT_FALSE(transport->Open(0, 9600));
    std::uint8_t byte = 0;
    EXPECT_EQ(transport->Take(&byte, 1, 0), 0);
    EXPECT_FALSE(WriteText(*transport, "MD?\r\n"));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_P(ClSerialTransportTest, MissingLibraryOpensNothing) {
    // With no library in the directory nothing is listed and nothing opens.
    SetLibraryDir(EmptyDir());
    EXPECT_EQ(transport->PortCount(), 0);
    EXPECT_FALSE(transport->Open(0, 9600));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_P(ClSerialTransportTest, PortBeyondTheLibrarysPortsDoesNotOpen) {
    ASSERT_GT(transport->PortCount(), 0);
    // Index 5 lies beyond the listed ports, so the open fails without a box.
    EXPECT_FALSE(transport->Open(5, 9600));
    EXPECT_TRUE(platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Generations, ClSerialTransportTest, ::testing::ValuesIn(kGenerations),
                         [](const auto& info) { return std::string(info.param.name); });

// Each generation's answer to a requested baud rate once the port is open.
struct BaudCase {
    const char* name;
    Factory make;
    int baudRate;
    bool accepted;
    const char* message;  // empty: none
};

// Each generation accepts its own set of rates; the ver11 message names the open port's entry.
const BaudCase kBaudCases[] = {
    {"spec2000_9600", Make<tx::ClSerial2000Transport>(), 9600, true, ""},
    {"spec2000_19200", Make<tx::ClSerial2000Transport>(), 19200, false,
     "Selected baud rate is not supported."},
    {"spec2000_115200", Make<tx::ClSerial2000Transport>(), 115200, false,
     "Selected baud rate is not supported."},
    {"spec2001_9600", Make<tx::ClSerial2001Transport>(), 9600, true, ""},
    {"spec2001_115200", Make<tx::ClSerial2001Transport>(), 115200, true, ""},
    {"spec2001_230400", Make<tx::ClSerial2001Transport>(), 230400, false,
     "Selected baud rate is not supported."},
    {"spec2001_4800", Make<tx::ClSerial2001Transport>(), 4800, false,
     "Selected baud rate is not supported."},
    {"ver11_38400", Make<tx::ClSerialV11Transport>(), 38400, true, ""},
    {"ver11_460800", Make<tx::ClSerialV11Transport>(), 460800, false,
     "Selected baud rate is not supported in Simulated Camera Link - Port 0 (TX-7340C-NRLX)."},
    {"ver11_14400", Make<tx::ClSerialV11Transport>(), 14400, false,
     "Selected baud rate is not supported in Simulated Camera Link - Port 0 (TX-7340C-NRLX)."},
};

void PrintTo(const BaudCase& baudCase, std::ostream* os) {
    *os << baudCase.name;
}

class ClSerialBaudRateTest : public ClSerialEnvTest,
                             public ::testing::WithParamInterface<BaudCase> {};

TEST_P(ClSerialBaudRateTest, UnsupportedRateIsReportedAndThePortStaysOpen) {
    ScriptedPlatform platform;
    auto transport = GetParam().make(platform);
    ASSERT_GT(transport->PortCount(), 0);
    // The open succeeds even at an unsupported rate; only SetBaudRate reports it.
    ASSERT_TRUE(transport->Open(0, GetParam().baudRate));
    EXPECT_EQ(transport->SetBaudRate(GetParam().baudRate), GetParam().accepted);

    // An empty message means no box is expected; otherwise one box with an exclamation icon, an OK
    // button and no caption.
    if (*GetParam().message == '\0') {
        EXPECT_TRUE(platform.boxes.empty());
    } else {
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, GetParam().message);
        EXPECT_EQ(platform.boxes[0].caption, "");
        EXPECT_EQ(platform.boxes[0].icon, tx::MsgIcon::Exclamation);
        EXPECT_EQ(platform.boxes[0].buttons, tx::MsgButtons::Ok);
    }
    // The port still answers after a refused rate.
    ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
}

INSTANTIATE_TEST_SUITE_P(Rates, ClSerialBaudRateTest, ::testing::ValuesIn(kBaudCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClSerialEnvTest, LibraryIsRefusedForTheOneEntryPointItLacks) {
    // The broken test library loads fine; only the complete list of entry points refuses it.
    const std::string path = kBrokenLibDir + "/libclserial.so";
    tx::ClLibrary library;
    // Load succeeds when every named entry point is present.
    EXPECT_TRUE(library.Load(path, {"clSerialInit", "clSerialClose", "clSerialRead"}));
    EXPECT_TRUE(library.IsLoaded());
    // A failed Load also drops the library loaded before: IsLoaded turns false, and LastError
    // names the path and the missing entry.
    EXPECT_FALSE(library.Load(path, {"clSerialInit", "clGetErrorText", "clSerialRead"}));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.LastError(), path + " lacks the entry point clGetErrorText");
    // With nothing loaded, Entry returns null even for a name that existed.
    EXPECT_EQ(library.Entry<ClSerialInitFn>("clSerialInit"), nullptr);
}

TEST_F(ClSerialEnvTest, LibraryByBareNameIsFoundInTheCameraLinkDirectory) {
    tx::ClLibrary library;
    // A bare name is looked up in the directory that CLSERIALPATH names, so it fails once that
    // directory is empty.
    EXPECT_TRUE(library.Load("libclallserial.so", {"clGetPortInfo"}));
    SetLibraryDir(EmptyDir());
    EXPECT_FALSE(library.Load("libclallserial.so", {"clGetPortInfo"}));
    EXPECT_FALSE(library.LastError().empty());
    // Without CLSERIALPATH, Directory falls back to this fixed path.
    unsetenv("CLSERIALPATH");
    EXPECT_EQ(tx::ClLibrary::Directory(), "/usr/local/lib/cameralink");
}

TEST_F(ClSerialEnvTest, BaudRateOfAClosedLibraryPortFailsQuietly) {
    ScriptedPlatform platform;
    tx::ClSerial2001Transport spec2001(platform);
    tx::ClSerialV11Transport ver11(platform);
    // Setting the rate on a never-opened port fails without a box.
    EXPECT_FALSE(spec2001.SetBaudRate(9600));
    EXPECT_FALSE(ver11.SetBaudRate(9600));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ClSerialEnvTest, Spec2001ListingThatCannotLoadKeepsTheEarlierList) {
    ScriptedPlatform platform;
    tx::ClSerial2001Transport transport(platform);
    // A failed re-listing keeps spec2001's earlier list, while ver11, in the next test, empties
    // its list.
    ASSERT_EQ(Entries(transport), std::vector<std::string>{"Simulated Camera Link"});

    SetLibraryDir(EmptyDir());
    EXPECT_EQ(Entries(transport), std::vector<std::string>{"Simulated Camera Link"});
    SetLibraryDir(kBrokenLibDir);
    EXPECT_EQ(Entries(transport), std::vector<std::string>{"Simulated Camera Link"});
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ClSerialEnvTest, Ver11ListingThatCannotLoadIsEmpty) {
    ScriptedPlatform platform;
    tx::ClSerialV11Transport transport(platform);
    // With TXCAMSIM_PORTS unset by the fixture, the library has a single port.
    ASSERT_EQ(transport.PortCount(), 1);
    SetLibraryDir(EmptyDir());
    EXPECT_EQ(transport.PortCount(), 0);
    EXPECT_EQ(transport.PortName(0), "");
}

TEST_F(ClSerialEnvTest, Ver11SecondPortAnswersAsItsOwnModel) {
    SetPorts("TX-7340C-NRLX;TX-3860M-NRLX");
    ScriptedPlatform platform;
    tx::ClSerialV11Transport transport(platform);
    ASSERT_EQ(transport.PortCount(), 2);
    ASSERT_TRUE(transport.Open(1, 9600));
    ASSERT_TRUE(WriteText(transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(transport), "MD=TX-3860M-NRLX");
}

TEST_F(ClSerialEnvTest, Spec2000OpensTheLibraryOfTheChosenEntryWithItsIndex) {
    // The entry index doubles as the serial index: the second listed library is asked for its
    // second port.
    const std::string dir = EmptyDir();
    // The two copies are listed in the order shown; the directory, the .bak file and the prefixed
    // name are not listed.
    std::filesystem::copy_file(kLibDir + "/clsersim.so", dir + "/clseraaa.so");
    std::filesystem::copy_file(kLibDir + "/clsersim.so", dir + "/clsersim.so");
    std::filesystem::create_directory(dir + "/clserdir.so");
    std::ofstream(dir + "/clsersim.so.bak") << "not listed";
    std::ofstream(dir + "/xclsersim.so") << "not listed";
    SetLibraryDir(dir);
    ScriptedPlatform platform;
    tx::ClSerial2000Transport transport(platform);
    ASSERT_EQ(Entries(transport), (std::vector<std::string>{"clseraaa.so", "clsersim.so"}));

    // Entry 1 asks the library for its serial index 1, which does not exist while it has a single
    // port.
    EXPECT_FALSE(transport.Open(1, 9600));
    SetPorts("TX-7340C-NRLX;TX-7340M-NRLX");
    // With two ports configured, index 1 opens and answers as the second model.
    ASSERT_TRUE(transport.Open(1, 9600));
    ASSERT_TRUE(WriteText(transport, "MD?\r\n"));
    EXPECT_EQ(ReadLine(transport), "MD=TX-7340M-NRLX");
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ClSerialEnvTest, ReopeningBeforeAnyListingFindsThePort) {
    // Start-up may reopen the saved link before the communication dialog has listed the ports.
    ScriptedPlatform platform;
    tx::ClSerial2000Transport spec2000(platform);
    tx::ClSerial2001Transport spec2001(platform);
    // Both are opened without PortCount ever having been called.
    for (tx::Transport* transport :
         {static_cast<tx::Transport*>(&spec2000), static_cast<tx::Transport*>(&spec2001)}) {
        ASSERT_TRUE(transport->Open(0, 9600));
        ASSERT_TRUE(WriteText(*transport, "MD?\r\n"));
        EXPECT_EQ(ReadLine(*transport), "MD=TX-7340C-NRLX");
        transport->Close();
    }
}

}  // namespace
}  // namespace txtest
