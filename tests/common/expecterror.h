// The one check that an action fails with a given DataFileError.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "element/datafileerror.h"

namespace zarvel::test {

/// Every field of an expected DataFileError.
struct ExpectedError {
    int code;
    std::filesystem::path file;  ///< as the reader names it: the path it was given
    int line;                    ///< 0 for an error of the whole file
    std::string text;
    std::string reason;
};

/// Success when `action` throws a DataFileError whose code, file, line, text and reason are
/// `x`'s; else a failure that says which differ. Use as EXPECT_TRUE(failsWith(...)).
template <class Action>
::testing::AssertionResult failsWith(Action&& action, const ExpectedError& x) {
    try {
        action();
    } catch (const DataFileError& e) {
        auto result = ::testing::AssertionSuccess();
        bool ok = true;
        auto differs = [&](const char* field, const auto& got, const auto& want) {
            if (got == want) return;
            if (ok) result = ::testing::AssertionFailure() << "error \"" << e.what() << "\":";
            ok = false;
            result << " " << field << " is " << ::testing::PrintToString(got) << ", expected "
                   << ::testing::PrintToString(want) << ";";
        };
        differs("code", e.code(), x.code);
        differs("file", e.file(), x.file.string());
        differs("line", e.line(), x.line);
        differs("text", e.text(), x.text);
        differs("reason", e.reason(), x.reason);
        return result;
    }
    return ::testing::AssertionFailure() << "no DataFileError";
}

}  // namespace zarvel::test
