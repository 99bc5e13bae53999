// What the program's start brings into the process: only what its first window needs.
// Each test runs in a process of its own (the suite runs them one by one), as the program
// starts in one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "app/process_tuning.h"
#include "app/program.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

// The files of the image format plugins mapped into this process.
std::set<std::string> LoadedImagePlugins() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> found;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos) found.insert(line.substr(line.rfind('/') + 1));
    return found;
}

TEST(StartUp, LoadsNoImageFormatPluginBeforeTheMainWindowTakesKeys) {
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    PrepareApplication();
    Program program;
    program.window().show();
    ASSERT_TRUE(test::WaitUntilTakingKeys(program.window()));
    EXPECT_EQ(LoadedImagePlugins(), std::set<std::string>{});
    // The menu bar's icon the plugins were loaded for is still Fusion's own.
    EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).availableSizes(),
              (QList<QSize>{{8, 5}, {16, 10}, {32, 20}}));
}

TEST(StartUp, TheMenuBarsOverflowIconIsFusionsOwnInEitherDirection) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    ReadMenuBarIconAhead();
    QStyle* style = QApplication::style();
    ASSERT_NE(dynamic_cast<KeptIconsStyle*>(style), nullptr);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QIcon ours = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon qts = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        for (const QSize size : {QSize(8, 5), QSize(16, 10), QSize(32, 20), QSize(24, 15)})
            EXPECT_EQ(ours.pixmap(size).toImage(), qts.pixmap(size).toImage()) << direction << " " << size.width();
    }
    // Every other icon comes from Fusion itself.
    EXPECT_EQ(style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
              fusion->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
}

TEST(StartUp, AnotherStyleIsLeftAsItIs) {
    QStyle* windows = QApplication::setStyle(QStringLiteral("windows"));
    ASSERT_NE(windows, nullptr);
    ReadMenuBarIconAhead();
    EXPECT_EQ(QApplication::style(), windows);
}

TEST(StartUp, RegularExpressionsAreNotCompiledToMachineCodeUnlessTheUserAsks) {
    struct Case {
        const char* userSetting;  // nullptr: not set
        const char* expected;
    };
    for (const Case& c : {Case{nullptr, "0"}, Case{"1", "1"}, Case{"0", "0"}}) {
        if (c.userSetting)
            qputenv("QT_ENABLE_REGEXP_JIT", c.userSetting);
        else
            qunsetenv("QT_ENABLE_REGEXP_JIT");
        PrepareProcess();
        EXPECT_EQ(qgetenv("QT_ENABLE_REGEXP_JIT"), QByteArray(c.expected)) << (c.userSetting ? c.userSetting : "unset");
    }
}

}  // namespace
}  // namespace rocket
