/*
 * Turns a compact text into a list of points. The decoder reads the scale, then the drift and
 * start pairs through getPointCoordinate, and last the Base64 steps, which it sums into positions.
 * Parts missing from the end are tolerated: the points found so far stand, beginning with the
 * start point.
 */
#include "src/widgets/Base64EncodedPath.h"

#include "src/foundation/Base64Encoding.h"

#include <cctype>
#include <cstdlib>
#include <string>

using engine::Vec2;

namespace {
int readInt(const std::string& text)
{
    return std::atoi(text.c_str());
}
} // namespace

void Base64EncodedPath::getPointCoordinate(const char* begin, const char* end, int& x, int& y)
{
    x = 0;
    y = 0;
    if (!begin || !end || end < begin)
        return;
    const std::string field(begin, end);
    const size_t colon = field.find(':');
    // Without a colon, substr takes the whole field as x. Text that does not begin with a number
    // reads as 0.
    x = readInt(field.substr(0, colon));
    if (colon != std::string::npos && colon + 1 < field.size())
        y = readInt(field.substr(colon + 1));
}

bool Base64EncodedPath::decodeBase64EncodedBezierPath(const char* text, std::vector<Vec2>& points, float factor,
                                                      const Vec2& origin)
{
    points.clear();
    if (!text)
        return false;
    const std::string copy(text);
    size_t at = 0;
    while (at < copy.size() && std::isdigit(static_cast<unsigned char>(copy[at])))
        ++at;
    // A missing or zero scale becomes 1, which keeps the division below valid.
    const int scaleDigits = at == 0 ? 1 : readInt(copy.substr(0, at));
    const float scale = static_cast<float>(scaleDigits == 0 ? 1 : scaleDigits);
    // One character is skipped whatever it is, even when no digits came before it.
    if (at < copy.size())
        ++at; // the separator
    const size_t firstBar = copy.find('|', at);
    const size_t secondBar = firstBar == std::string::npos ? std::string::npos : copy.find('|', firstBar + 1);
    const size_t firstEnd = firstBar == std::string::npos ? copy.size() : firstBar;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    getPointCoordinate(copy.c_str() + at, copy.c_str() + firstEnd, x1, y1);
    if (firstBar != std::string::npos) {
        const size_t secondEnd = secondBar == std::string::npos ? copy.size() : secondBar;
        getPointCoordinate(copy.c_str() + firstBar + 1, copy.c_str() + secondEnd, x2, y2);
    }
    // With factor 2 and scale 10 the unit is 0.2, so a stored 50 becomes 10.
    const float unit = factor / scale;
    const Vec2 drift(static_cast<float>(x1) * unit, static_cast<float>(y1) * unit);
    Vec2 position(static_cast<float>(x2) * unit, static_cast<float>(y2) * unit);
    points.push_back(origin + position);
    if (secondBar == std::string::npos)
        return true;
    const std::string block = copy.substr(secondBar + 1);
    std::vector<unsigned char> steps(block.size());
    // Goes in as the buffer's capacity and is then used as the number of decoded bytes. Base64
    // decodes to fewer bytes than its text has, so the block's size is enough.
    size_t length = steps.size();
    if (block.empty() || Base64Encoding::base64decode(block.data(), block.size(), steps.data(), &length) != 0)
        return true;
    // Bytes are used in pairs, and an odd last one is ignored.
    for (size_t k = 0; k + 1 < length; k += 2) {
        // The signed cast lets steps go backwards: byte 255 counts as -1, giving a range of -128
        // to 127.
        position += Vec2(static_cast<float>(static_cast<signed char>(steps[k])) * unit,
                         static_cast<float>(static_cast<signed char>(steps[k + 1])) * unit);
        // Drift is added to the output point and not to position, so it does not pile up. With 4
        // bytes the two points get 0 and 0.5 of it; the full drift is not reached.
        points.push_back(origin + position + drift * (static_cast<float>(k) / static_cast<float>(length)));
    }
    return true;
}
