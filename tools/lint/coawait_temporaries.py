#!/usr/bin/env python3
"""Fails on a lambda with captures written inside a co_await expression.

g++ 12 destroys such a lambda temporary twice when the awaited call converts it (for instance to the
std::function of eng::WaitUntil): its captures are released twice, and a captured eng::Ref or
shared_ptr then frees its control block while other handles still use it. Name the lambda first:

    auto arrived = [ref] { ... };
    co_await eng::WaitUntil(arrived);
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SKIP = {"build", "build-asan", ".git", "assets", "tools"}
# co_await, then (on the same statement) an opening bracket of a lambda with something captured
PATTERN = re.compile(r"co_await\b[^;{}]*?\(\s*\[(?!\s*\])[^\]]*\]", re.S)


def main():
    found = []
    for d, dirs, files in os.walk(ROOT):
        dirs[:] = [x for x in dirs if x not in SKIP and not x.startswith("build")]
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(d, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in PATTERN.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                found.append(f"{os.path.relpath(path, ROOT)}:{line}: {m.group(0).splitlines()[0].strip()}")
    for f in found:
        print(f)
    if found:
        sys.exit(f"{len(found)} lambda(s) with captures inside a co_await: name them first (see {__file__})")
    print("no capturing lambda inside a co_await")


if __name__ == "__main__":
    main()
