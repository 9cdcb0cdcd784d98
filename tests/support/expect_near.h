#pragma once
// Component-wise closeness of 3D vectors, naming the axis that is off.

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace testing_support {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace testing_support
