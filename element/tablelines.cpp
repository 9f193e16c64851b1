// Fields of the built-in tables' lines.
#include "element/tablelines.h"

#include <cmath>
#include <system_error>

#include "element/numbertext.h"

namespace zarvel {

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool readTableNumber(std::string_view field, double& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    const auto r = readDouble(first, last, value);
    return r.ec == std::errc() && r.ptr == last && std::isfinite(value);
}

}  // namespace zarvel
