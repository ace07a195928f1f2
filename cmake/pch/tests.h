// The common headers plus the test framework, compiled once for every test program.
#pragma once
#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
