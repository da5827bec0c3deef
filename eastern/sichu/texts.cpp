/*
 * Reads the interpretation texts into six fixed blocks, then builds the explanation lines from a
 * chart and those blocks. The take calls consume consecutive lines, so their order is the file
 * layout; each explanation text is chosen by index arithmetic.
 */
#include "texts.h"


#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace sichu {

SichuTexts sichuTextsFromLines(const std::vector<std::string>& lines) {
    SichuTexts t;
    std::size_t at = 0;
    // A shared cursor fills each block from first onward. Starting the star block at 1 leaves
    // star[0] empty. The blocks take 120+10+12+100+48+57 = 347 lines.
    auto take = [&](auto& block, std::size_t first) {
        for (std::size_t i = first; i < block.size(); ++i) block[i] = lines.at(at++);
    };
    take(t.stageGod, 0);
    take(t.stem, 0);
    take(t.branch, 0);
    take(t.godPair, 0);
    take(t.stagePillar, 0);
    take(t.star, 1);
    return t;
}

SichuTexts readSichuTexts(const std::string& path) {
    const std::vector<std::string> lines = runtime::readTextLines(runtime::hostPath(path).string());
    // Extra lines are ignored, and a short file is reported as damaged.
    if (lines.size() < static_cast<std::size_t>(kTextLineCount)) throw runtime::EInOutError::damaged(path);
    return sichuTextsFromLines(lines);
}

std::vector<std::string> explanationLines(const FourPillarsChart& chart, const SichuTexts& texts) {
    const std::string space = "　";
    const std::string two = space + space;
    const auto& p = chart.engine.pillars;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto stem = static_cast<std::size_t>(p[i].stem);
        const auto branch = static_cast<std::size_t>(p[i].branch);
        out.push_back(std::string(kPillarLabels[i]) + space + eastern::kStemNames[stem] + space + texts.stem[stem]);
        out.push_back(two + eastern::kBranchNames[branch] + space + texts.branch[branch]);
    }
    out.emplace_back();
    for (std::size_t i = 0; i < 4; ++i) {
        const bool day = i == eastern::pillarDay;
        const auto stemGod = static_cast<std::size_t>(chart.stemGod[i]);
        const auto hiddenGod = static_cast<std::size_t>(chart.hiddenGod[i]);
        const auto stage = static_cast<std::size_t>(chart.stage[i]);
        out.push_back(std::string(kPillarLabels[i]) + space + (day ? two : std::string(kTenGodNames[stemGod])) +
                      kTenGodNames[hiddenGod]);
        // The day pillar has no stem god, so its pair and stage-god lines are empty. For example,
        // stem god 6 with hidden god 5 reads godPair[65], and year stage 10 reads stagePillar[40].
        out.push_back(day ? std::string() : two + two + texts.godPair[stemGod * 10 + hiddenGod]);
        out.push_back(two + kStageNames[stage] + space + texts.stagePillar[stage * 4 + i]);
        out.push_back(day ? std::string() : two + texts.stageGod[stage * 10 + stemGod]);
    }
    out.emplace_back();
    for (std::size_t col = 0; col < 5; ++col) {
        // Good stars come before bad ones. The palace's leading 0 yields a line with an empty name
        // and text.
        for (const auto* list : {&chart.goodStars[col], &chart.badStars[col]}) {
            for (std::int32_t s : *list) {
                const auto star = static_cast<std::size_t>(s);
                out.push_back(two + kSpecialStarNames[star] + two + space + texts.star[star]);
            }
        }
    }
    return out;
}

}  // namespace sichu
