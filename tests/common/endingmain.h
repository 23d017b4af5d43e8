// The main function of a widget test program that works on a shared match:
// QTEST_MAIN's, with the process ended by endProcess once the tests and
// their application are gone (a shared match's threads must not keep a
// Windows process from ending).
#pragma once

#include "model/processexit.h"

#include <QApplication>
#include <QTest>

#define KARVIO_ENDING_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        int code = 0;                                                                              \
        {                                                                                          \
            QApplication app(argc, argv);                                                          \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            code = QTest::qExec(&tc, argc, argv);                                                  \
        }                                                                                          \
        karvio::endProcess(code);                                                                  \
        return code;                                                                               \
    }
