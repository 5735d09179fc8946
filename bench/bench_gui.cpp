// The window program: start-up to a shown main window (a whole process, with
// --no-splash --quit-after-show), and one redraw of the drawing area at zoom
// 300 % in a 1920 x 1080 window. Both run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#ifdef MORVAINE_BENCH_WITH_QT

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DrawingArea.h"
#include "MainWindow.h"
#include "project/RibProject.h"
#include "platform/WindowlessPlatform.h"
#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

extern char** environ;

namespace {

using namespace morvaine;
namespace fs = std::filesystem;

// Widgets need a QApplication; it must exist before any other benchmark makes
// a QGuiApplication, so it is made while the program loads.
QApplication* makeApplication() {
    if (QCoreApplication::instance()) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "morvaine-bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
[[maybe_unused]] QApplication* const gApplication = makeApplication();

// Answers every question with its default button and every dialog with cancel.
class QuietPlatform final : public WindowlessPlatform {
public:
    MessageAnswer message(const MessageRequest& r) override {
        ++messages;
        if (r.buttons == MessageButtons::YesNo) return r.defaultButton ? MessageAnswer::No : MessageAnswer::Yes;
        return MessageAnswer::Ok;
    }
    using PlatformServices::message;
    int messages = 0;
};

// A program folder of a normal start: English, settings, an airfoil folder.
struct ProgramFolder {
    QTemporaryDir dir;
    fs::path root, program, airfoils;
    ProgramFolder() {
        root = dir.path().toStdString();
        program = root / "program";
        airfoils = root / "airfoils";
        fs::create_directories(program);
        fs::create_directories(airfoils);
        fs::create_directories(root / "home");
        fs::copy_file(fs::path(MORVAINE_BIN_DIR) / "english.lng", program / "english.lng");
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", airfoils / "naca2412.dat");
        std::ofstream(program / "morvaine.ini")
            << "[Language]\nLangue=english\n[Repertoires]\nInstall=1\nRepProfil=" << airfoils.string()
            << "\nRepProfilevol=" << airfoils.string()
            << "\n[Defaut]\nunit= mm\ncordeAfich=200\nEpCoffrageAfich=1.5\nEpBAAfich=5\n"
            << "[LastFiles]\nRecentFile1=" << (airfoils / "naca2412.dat").string() << "\n";
    }
};

// From the spawn of the process to its first painted main window (the line
// "shown" that --quit-after-show writes then); closing and exiting are not timed.
void BM_StartToShownWindow(benchmark::State& state) {
    ProgramFolder folder;
    const std::string exe = (fs::path(MORVAINE_BIN_DIR) / "morvaine").string();
    if (!fs::exists(exe)) {
        state.SkipWithError("morvaine is not built");
        return;
    }
    std::vector<std::string> args{exe, "--home", folder.program.string(), "--no-splash", "--quit-after-show"};
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "HOME=" + (folder.root / "home").string(),
                                 "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + folder.root.string()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    if (const char* display = std::getenv("MORVAINE_BENCH_DISPLAY")) {
        // A real X server instead of the offscreen platform.
        env[0] = "QT_QPA_PLATFORM=xcb";
        env.push_back(std::string("DISPLAY=") + display);
        if (const char* auth = std::getenv("XAUTHORITY")) env.push_back(std::string("XAUTHORITY=") + auth);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            state.SkipWithError("cannot start morvaine");
            break;
        }
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        state.PauseTiming();
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        state.ResumeTiming();
        if (line != "shown" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("morvaine did not show its window and end normally");
            break;
        }
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The main window with naca2412 loaded at zoom 300 %; with features, a rib
// with two spars, three holes and ten station lines.
struct LoadedWindow {
    ProgramFolder folder;
    RibProject project;
    Settings settings;
    LanguageFile language{"english"};
    QuietPlatform platform;
    std::unique_ptr<gui::MainWindow> window;

    explicit LoadedWindow(bool features) {
        setProgramFolder(folder.program);
        window = std::make_unique<gui::MainWindow>(project, settings, language, language, platform);
        window->controller().load();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1920, 1080);
        window->show();
        QApplication::processEvents();
        window->controller().refreshRecentMenu();
        window->command(Command::RecentFile1)->trigger();
        if (features) {
            RibProject& p = project;
            p.sparLast = 1;
            for (int i = 0; i < 2; ++i) {
                Spar& s = p.spars[static_cast<std::size_t>(i)];
                s.position.set(i == 0 ? "25%" : "60%", 0);
                s.width.set("6", 6);
                s.depth.set("6", 6);
                s.upperMode = NotchMode::UnderSheeting;
                s.lowerMode = NotchMode::UnderSheeting;
            }
            p.holeLast = 2;
            for (int i = 0; i < 3; ++i) {
                Hole& h = p.holes[static_cast<std::size_t>(i)];
                h.position.set(std::to_string(40 + 12 * i) + "%", 0);
                h.size1.set("10", 10);
                h.centred = 1;
            }
            p.stationLineCount = 10;
            updateFeatureLocations(p);
        }
        window->controller().zoomCommand(0);
    }
};

void redraw(benchmark::State& state, bool features) {
    LoadedWindow w(features);
    if (!w.project.airfoilLoaded || w.window->controller().context().screenView().zoom != 3.0f) {
        state.SkipWithError("no rib loaded at zoom 300 %");
        return;
    }
    const int before = w.platform.messages;
    auto* pic = w.window->drawingArea();
    for (auto _ : state) {
        w.window->controller().affiche();
        pic->repaint();
    }
    if (w.platform.messages != before) state.SkipWithError("the redraw reported a message");
    // Proof that something was drawn: the pixels that are not background.
    const QImage& img = pic->picture();
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) drawn += img.pixel(x, y) != gui::kDrawingBackground.rgb();
    state.counters["area_px"] = pic->width() * pic->height();
    state.counters["drawn_px"] = drawn;
}

// affiche (clear, drawRib on the picture) and the repaint of the area.
void BM_RedrawZoom300_1920x1080(benchmark::State& state) { redraw(state, false); }
void BM_RedrawZoom300_1920x1080_WithFeatures(benchmark::State& state) { redraw(state, true); }
BENCHMARK(BM_RedrawZoom300_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawZoom300_1920x1080_WithFeatures)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // MORVAINE_BENCH_WITH_QT
