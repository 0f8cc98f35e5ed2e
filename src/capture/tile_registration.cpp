#include "capture/tile_registration.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace loxera::capture {

namespace {

// A pixel whose colour differs from its right or lower neighbour by at least this much (the sum
// of the channels' differences) carries detail to match on; a smooth gradient does too.
constexpr int kMinContrast = 1;
// Detailed pixels compared at the best few offsets; a sixth of them first at every offset of the
// window, to find those few; all detailed pixels of the band, up to a limit, settle the best among
// its direct neighbours.
constexpr std::size_t kMaxSamples = 768;
constexpr std::size_t kCoarseStride = 6;
constexpr std::size_t kFinalists = 16;
constexpr std::size_t kMaxSettlingPixels = 16384;
// Fewer detailed pixels than this in the shared band: nothing to match on.
constexpr std::size_t kMinSamples = 48;
// A pixel's difference is the sum of its three channels' differences, counted up to this much, so
// that a few pixels that cannot match (a half-transparent label over the map) do not decide.
constexpr int kMaxPixelDifference = 96;
// The mean difference a match may leave: lossy map tiles drawn twice differ a little.
constexpr double kMaxMatchDifference = 30;
// Every offset that is not a direct neighbour of the best must differ clearly more than the best,
// or the match is ambiguous (a repeating pattern): by a quarter of the samples' typical contrast,
// at most 8. On map tiles the runner-up differs by 16 to 45 more where the best matches exactly,
// and noise raises both alike; on a smooth gradient everything differs by a few levels only.
constexpr double kRunnerUpMarginShare = 0.25;
constexpr double kMaxRunnerUpMargin = 8;
// A tile whose pixels differ from their right neighbour this rarely shows too little to tell
// whether the map moved.
constexpr double kMinDetailShare = 0.002;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

const std::uint8_t* at(const Bitmap& image, int x, int y) {
    return image.row(y) + static_cast<std::size_t>(x) * 3;
}

int difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::min(kMaxPixelDifference,
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]));
}

bool same(const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, 3) == 0;
}

// The pixels of `next` whose partner in `previous` lies inside it for every offset of the window.
Rect shared_for_every_offset(int width, int height, TileOffset expected, int radius) {
    Rect r;
    r.left = std::max(0, -(expected.dx - radius));
    r.right = std::min(width, width - (expected.dx + radius));
    r.top = std::max(0, -(expected.dy - radius));
    r.bottom = std::min(height, height - (expected.dy + radius));
    return r;
}

// Which pixels of the tile show the same thing at the same screen place in both tiles: what stays
// put while the map moves, or a blank area. Only the rectangle that the search can reach is
// filled in.
class StaticMask {
public:
    StaticMask(const Bitmap& previous, const Bitmap& next, Rect reach)
        : reach_(reach), width_(std::max(0, reach.right - reach.left)) {
        if (reach.empty()) {
            return;
        }
        flags_.resize(static_cast<std::size_t>(width_) * (reach.bottom - reach.top));
        for (int y = reach.top; y < reach.bottom; ++y) {
            for (int x = reach.left; x < reach.right; ++x) {
                flags_[index(x, y)] = same(at(previous, x, y), at(next, x, y)) ? 1 : 0;
            }
        }
    }
    bool fixed(int x, int y) const { return flags_[index(x, y)] != 0; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - reach_.top) * width_ + (x - reach_.left);
    }
    Rect reach_;
    int width_;
    std::vector<std::uint8_t> flags_;
};

struct Sample {
    int x = 0;
    int y = 0;
};

struct Scored {
    TileOffset offset;
    double difference = 0;
    friend bool operator<(const Scored& a, const Scored& b) {
        return a.difference < b.difference;
    }
};

struct Detail {
    std::vector<Sample> samples;  // the strongest, spread over the band
    std::vector<Sample> all;      // every detailed pixel, evenly thinned to the limit
    double typical_contrast = 0;  // the median contrast of the samples
};

// `from` evenly thinned to at most `count` elements, in order.
template <typename T>
std::vector<T> evenly(const std::vector<T>& from, std::size_t count) {
    if (from.size() <= count) {
        return from;
    }
    std::vector<T> chosen;
    chosen.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        chosen.push_back(from[i * from.size() / count]);
    }
    return chosen;
}

// Pixels of `next` inside `area` that are not fixed on screen and carry detail. The samples are
// at most kMaxSamples of them: pixels that differ from their neighbours on both axes (corners,
// lettering) first, since along a straight edge every shift in the edge's direction matches and
// across a corner none does; the strongest are spread evenly over the band.
Detail detailed_pixels(const Bitmap& previous, const Bitmap& next, Rect area) {
    struct Candidate {
        Sample at;
        int corner = 0;  // the smaller of the contrasts across x and across y
        int edge = 0;    // the larger
    };
    std::vector<Candidate> found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint8_t* p = at(next, x, y);
            const int across_x = x + 1 < next.width() ? difference(p, at(next, x + 1, y)) : 0;
            const int across_y = y + 1 < next.height() ? difference(p, at(next, x, y + 1)) : 0;
            const int edge = std::max(across_x, across_y);
            if (edge >= kMinContrast && !same(p, at(previous, x, y))) {
                found.push_back({{x, y}, std::min(across_x, across_y), edge});
            }
        }
    }
    Detail detail;
    for (const Candidate& c : evenly(found, kMaxSettlingPixels)) {
        detail.all.push_back(c.at);
    }
    // The strongest few times the samples needed, back in band order, then thinned evenly.
    const std::size_t pool = 4 * kMaxSamples;
    if (found.size() > pool) {
        std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(pool),
                         found.end(), [](const Candidate& a, const Candidate& b) {
                             return a.corner != b.corner ? a.corner > b.corner : a.edge > b.edge;
                         });
        found.resize(pool);
        std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
            return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
        });
    }
    std::vector<int> contrasts;
    for (const Candidate& c : evenly(found, kMaxSamples)) {
        detail.samples.push_back(c.at);
        contrasts.push_back(c.edge);
    }
    if (!contrasts.empty()) {
        const auto middle = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2);
        std::nth_element(contrasts.begin(), middle, contrasts.end());
        detail.typical_contrast = *middle;
    }
    return detail;
}

// Mean difference of the samples and their partners at the offset, leaving out partners fixed on
// screen; kMaxPixelDifference when too few could be compared.
double sample_difference(const Bitmap& previous, const Bitmap& next,
                         const std::vector<Sample>& samples, const StaticMask& fixed,
                         TileOffset offset) {
    std::size_t compared = 0;
    long long total = 0;
    for (const Sample& s : samples) {
        const int px = s.x + offset.dx;
        const int py = s.y + offset.dy;
        if (fixed.fixed(px, py)) {
            continue;
        }
        ++compared;
        total += difference(at(next, s.x, s.y), at(previous, px, py));
    }
    return compared * 2 < kMinSamples ? kMaxPixelDifference
                                      : static_cast<double>(total) / static_cast<double>(compared);
}

// Both tiles show one view, and that view has enough detail that a move would have shown.
bool same_detailed_view(const Bitmap& previous, const Bitmap& next) {
    std::size_t differing = 0;
    std::size_t detailed = 0;
    for (int y = 0; y < next.height(); ++y) {
        if (std::memcmp(previous.row(y), next.row(y), next.row_bytes()) != 0) {
            for (int x = 0; x < next.width(); ++x) {
                differing += same(at(previous, x, y), at(next, x, y)) ? 0 : 1;
            }
        }
        for (int x = 0; x + 1 < next.width(); ++x) {
            detailed += same(at(next, x, y), at(next, x + 1, y)) ? 0 : 1;
        }
    }
    const double pixels = static_cast<double>(next.width()) * next.height();
    return differing <= pixels * 0.005 && detailed >= pixels * kMinDetailShare;
}

}  // namespace

int search_radius_for_band(int band) {
    return std::clamp(band / 4, 1, 16);
}

RegistrationResult register_tile(const Bitmap& previous, const Bitmap& next, TileOffset expected,
                                 int radius) {
    RegistrationResult result{Registration::Featureless, expected};
    const Rect area = shared_for_every_offset(next.width(), next.height(), expected, radius);
    if (previous.width() != next.width() || previous.height() != next.height() || area.empty()) {
        return result;
    }
    // Every partner pixel the window can reach in `previous`.
    const Rect reach{std::max(0, area.left + expected.dx - radius),
                     std::max(0, area.top + expected.dy - radius),
                     std::min(next.width(), area.right + expected.dx + radius),
                     std::min(next.height(), area.bottom + expected.dy + radius)};
    const StaticMask fixed(previous, next, reach);
    const Detail detail = detailed_pixels(previous, next, area);
    if (detail.samples.size() < kMinSamples) {
        if (same_detailed_view(previous, next)) {
            result.outcome = Registration::NotMoved;
        }
        return result;
    }
    auto differing = [&](const std::vector<Sample>& pixels, TileOffset offset) {
        return sample_difference(previous, next, pixels, fixed, offset);
    };

    // Every offset of the window on a sixth of the samples; the best few on all of them.
    std::vector<Sample> coarse;
    for (std::size_t i = 0; i < detail.samples.size(); i += kCoarseStride) {
        coarse.push_back(detail.samples[i]);
    }
    std::vector<Scored> scored;
    scored.reserve(static_cast<std::size_t>(2 * radius + 1) * (2 * radius + 1));
    for (int dy = expected.dy - radius; dy <= expected.dy + radius; ++dy) {
        for (int dx = expected.dx - radius; dx <= expected.dx + radius; ++dx) {
            scored.push_back({{dx, dy}, differing(coarse, {dx, dy})});
        }
    }
    const std::size_t finalists = std::min(kFinalists, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(finalists),
                      scored.end());
    scored.resize(finalists);
    for (Scored& s : scored) {
        s.difference = differing(detail.samples, s.offset);
    }
    const Scored best = *std::min_element(scored.begin(), scored.end());
    double runner_up = kMaxPixelDifference;
    for (const Scored& s : scored) {
        if (std::abs(s.offset.dx - best.offset.dx) > 1 ||
            std::abs(s.offset.dy - best.offset.dy) > 1) {
            runner_up = std::min(runner_up, s.difference);
        }
    }
    result.outcome = Registration::Ambiguous;
    const double margin =
        std::clamp(kRunnerUpMarginShare * detail.typical_contrast, 1.0, kMaxRunnerUpMargin);
    if (best.difference > kMaxMatchDifference || runner_up < best.difference + margin) {
        return result;
    }
    // The samples can leave the best and its direct neighbours close (broad, soft lines); every
    // detailed pixel of the band tells them apart.
    Scored closest{best.offset, differing(detail.all, best.offset)};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const TileOffset offset{best.offset.dx + dx, best.offset.dy + dy};
            if ((dx != 0 || dy != 0) && std::abs(offset.dx - expected.dx) <= radius &&
                std::abs(offset.dy - expected.dy) <= radius) {
                closest = std::min(closest, Scored{offset, differing(detail.all, offset)});
            }
        }
    }
    if (closest.difference <= kMaxMatchDifference) {
        result = {Registration::Matched, closest.offset};
    }
    return result;
}

}  // namespace loxera::capture
