#pragma once
// The former name of the codec test helpers, for the tests that still use it.
#include "codec_test_support.h"

namespace list_codec_test = codec_test;
