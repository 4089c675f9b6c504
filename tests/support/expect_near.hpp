#pragma once
// Vectors compared component by component within a tolerance, naming what was compared.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.hpp"

inline constexpr float kNearTolerance = 1e-4f;

inline void ExpectNear(platform::Vector3 got, platform::Vector3 want, const std::string& what = {},
                       float tolerance = kNearTolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what << " (x)";
    EXPECT_NEAR(got.y, want.y, tolerance) << what << " (y)";
    EXPECT_NEAR(got.z, want.z, tolerance) << what << " (z)";
}
