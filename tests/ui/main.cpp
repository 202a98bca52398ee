// Widget tests run with a real application object, offscreen unless told otherwise, and
// with a settings folder of their own, so the configurator never reads the user's
// path.ini (and through it a real receiver's files).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/ui/Application.h"

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("DRAVIK_SETTINGS_DIR", settings.path().toLocal8Bit());
    dravik::Application app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
