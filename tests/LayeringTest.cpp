// The folders of src/ depend one way: app -> the windows' cores -> data -> common, and
// each folder's ui/ (its windows) sits above all of them. This test reads every
// #include "..." under src/ and fails on an include that points the other way, so a
// back-edge is caught the moment it is written.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace dravik::test {
namespace {

// The windows' cores: none includes another.
const QSet<QString> windowCores = {
    QStringLiteral("chart"),        QStringLiteral("mainwin"),  QStringLiteral("radio"),
    QStringLiteral("archive"),      QStringLiteral("export"),   QStringLiteral("report"),
    QStringLiteral("configurator"), QStringLiteral("receiver"),
};

// "chart/ui/GraphicForm.h" -> {"chart", true}; "chart/AxisRanges.h" -> {"chart", false}.
struct Place {
    QString folder;
    bool ui = false;
};

Place placeOf(const QString &path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return {parts.value(0), parts.size() > 2 && parts.at(1) == QLatin1String("ui")};
}

// The folders that code in `from` may include (window-free parts, and ui parts apart).
bool mayInclude(const Place &from, const Place &to) {
    const QString &f = from.folder;
    const QString &t = to.folder;
    if (from.folder == QLatin1String("app") && from.ui)
        return true;  // start-up puts everything together
    if (to.ui) {
        // Window code may use the shared widgets and its own folder's windows only.
        return from.ui && (t == QLatin1String("common") || t == f);
    }
    if (t == QLatin1String("common"))
        return true;
    if (f == QLatin1String("common"))
        return false;
    if (t == QLatin1String("data"))
        return true;
    if (f == QLatin1String("data"))
        return false;
    if (windowCores.contains(t))
        return t == f || f == QLatin1String("app");
    if (t == QLatin1String("app"))
        return f == QLatin1String("app") || (from.ui && windowCores.contains(f));
    return false;  // a folder the layers do not know
}

// The first include of `file` (a path under src/) that breaks the rule, if any.
QString violation(const QString &file, const QString &include) {
    return mayInclude(placeOf(file), placeOf(include))
               ? QString()
               : file + QStringLiteral(" includes ") + include;
}

TEST(Layering, RuleAllowsTheLayersAndRefusesBackEdges) {
    struct Case {
        const char *file;
        const char *include;
        bool allowed;
    };
    const Case cases[] = {
        {"data/Graphclass.cpp", "common/Cp1251.h", true},
        {"data/Graphclass.cpp", "chart/ChartModel.h", false},  // data -> a window's core
        {"data/LoggerFile.cpp", "app/Workspace.h", false},
        {"common/ui/QtDialogs.h", "app/ApplicationTitle.h", false},
        {"common/RuFormat.cpp", "data/LineSeries.h", false},
        {"chart/AxisRanges.cpp", "data/GraphRegistry.h", true},
        {"chart/AxisRanges.cpp", "mainwin/MeasurementTable.h", false},  // core -> core
        {"chart/CurrentValues.h", "app/Workspace.h", false},            // core -> app
        {"chart/ChartModel.cpp", "chart/ui/ChartView.h", false},        // core -> window
        {"app/RefreshChain.cpp", "mainwin/SummaryTable.h", true},
        {"app/RefreshChain.cpp", "chart/ui/GraphicForm.h", false},
        {"chart/ui/GraphicForm.cpp", "app/DeleteGraphs.h", true},
        {"chart/ui/GraphicForm.cpp", "chart/ui/ChartView.h", true},
        {"chart/ui/GraphicForm.cpp", "common/ui/Widgets.h", true},
        {"chart/ui/GraphicForm.cpp", "mainwin/MeasurementTable.h", false},
        {"mainwin/ui/MainForm.cpp", "chart/ui/GraphicForm.h", false},  // window -> window
        {"app/ui/Windows.cpp", "chart/ui/GraphicForm.h", true},
        {"radio/RadioArchive.cpp", "data/GraphRegistry.h", true},
        {"radio/RadioArchive.cpp", "chart/ChartModel.h", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        EXPECT_EQ(violation(QString::fromLatin1(c.file), QString::fromLatin1(c.include)).isEmpty(),
                  c.allowed);
    }
}

TEST(Layering, EveryIncludeUnderSrcPointsDownward) {
    const QString root = QStringLiteral(DRAVIK_SOURCE_DIR "/src/");
    static const QRegularExpression includeLine(
        QString::fromLatin1("^\\s*#\\s*include\\s+\"([^\"]+)\""),
        QRegularExpression::MultilineOption);
    QStringList broken;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString relative = path.mid(root.size());
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = includeLine.globalMatch(text); match.hasNext();) {
            const QString include = match.next().captured(1);
            if (!include.contains(QLatin1Char('/')))
                continue;  // generated or local headers beside the file
            const QString problem = violation(relative, include);
            if (!problem.isEmpty())
                broken << problem;
        }
    }
    EXPECT_GT(files, 50);  // the tree was found
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace dravik::test
