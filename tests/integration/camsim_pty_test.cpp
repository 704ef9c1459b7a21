#include <gtest/gtest.h>
TEST(CamsimPty, Placeholder) {}
