#!/bin/sh
# Fails when a source file drifts from .clang-format, or when a signal is connected to a lambda
# or function without a context object (such a connection outlives its receiver). Qt 6.7 and
# later refuse the latter at compile time through QT_NO_CONTEXTLESS_CONNECT; Debian's Qt is older.
set -eu
cd "$(dirname "$0")/.."
sources=$(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror $sources
perl -0777 -ne '
    while (/connect\(\s*[^,;()]+\s*,\s*&[\w:]+\s*,\s*(?:\[|&?[\w:]+\s*\))/g) {
        print STDERR "$ARGV: contextless connect: $&\n";
        $bad = 1;
    }
    END { exit($bad ? 1 : 0) }' $sources
