// The kinds of request the application queues on the worker pool (a task's
// nTag). The pool passes them through, except that the brand-browser report is
// the request that carries the one-shot Referer.
#pragma once

constexpr int TAG_VERSIONFILE = 0;
constexpr int TAG_UPGRADER = 1;
constexpr int TAG_INSTALLREPORT = 3;
constexpr int TAG_UNINSTALLREPORT = 4;
constexpr int TAG_ACTIVEREPORT = 5;
constexpr int TAG_BRANDBROWSERREPORT = 7;
constexpr int TAG_OTHERBROWSERREPORT = 8;
