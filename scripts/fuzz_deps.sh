#!/usr/bin/env bash
# The build's packages plus clang and its libFuzzer runtime for the fuzz harnesses.
exec "$(dirname "$0")/deps.sh" clang libclang-rt-14-dev
