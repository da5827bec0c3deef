/*
 * Builds the Nine Star Ki page's interpretation texts by joining fixed wording tables, indexed by
 * palace (0..8) and overlay star (1..9), with the palace names and star full names from boards.h.
 * The star tables keep slot 0 empty so an overlay star indexes them directly. ReadingTitle,
 * ReadingText and PalaceText only concatenate table entries. TextLine cuts any of these texts into
 * 47-character lines, counting UTF-8 characters rather than bytes so no kanji is split.
 */
#include "texts.h"

#include <array>

#include "boards.h"

namespace sangen {

namespace {

// What each palace governs.
constexpr std::array<const char*, 9> kPalaceMatters = {
    "信用や縁談、遠方との交渉",       "名誉や知恵、物事の表と裏",         "家庭や日々の勤め、地道な積み重ね",
    "新しい計画や言葉による発信",     "自分自身の立場と周りの動き全体",   "金銭の出入りや楽しみ、人との語らい",
    "住まいや身内、物事の切り替わり", "人知れぬ悩みや体調、深い付き合い", "目上の人や仕事の責任、大きな決断",
};

// How the overlay star's influence shows.
constexpr std::array<const char*, 10> kStarInfluences = {
    "",
    "水の気がしみ込み、目立たない動きが静かに進みます",
    "大地の気が加わり、手間はかかっても着実に形になります",
    "若木の気が加わり、勢いよく物事が動き出します",
    "風の気が吹き込み、話がまとまりやすく縁が広がります",
    "強い土の気が覆い、良くも悪くも事が大きく振れやすい時です",
    "天の気が加わり、責任が重くなる一方で力も湧いてきます",
    "喜びの気が加わり、楽しみが増える分だけ気の緩みも出やすくなります",
    "山の気が重なり、流れが一度止まって積み直す時となります",
    "火の気が照らし、物事が明るみに出て白黒がはっきりします",
};

// What to take care of under the overlay star.
constexpr std::array<const char*, 10> kStarAdvice = {
    "",
    "焦らず相手の話をよく聞きましょう。",
    "人の手を借りつつ一歩ずつ進めましょう。",
    "口にする前に一呼吸置きましょう。",
    "小さな約束ほど丁寧に守りましょう。",
    "無理を押し通さず、引く勇気も持ちましょう。",
    "驕らず周りへの感謝を形にしましょう。",
    "出費と軽はずみな言葉に気を配りましょう。",
    "古いものを整理し、土台を作り直しましょう。",
    "見栄を張らず事実を素直に受け止めましょう。",
};

// A closing word for each palace.
constexpr std::array<const char*, 9> kPalaceClosings = {
    "遠くの話ほど確かめてから動くと安心です。",   "評判に振り回されず、中身で勝負しましょう。",
    "毎日の小さな務めが運を支えます。",           "始めるなら下調べを済ませてからにしましょう。",
    "自分の軸がぶれないことが何よりの守りです。", "楽しむ時ほど節度を忘れずに。",
    "変わり目は身の回りを整える好機です。",       "心身の疲れを溜めないようにしましょう。",
    "大きな決断は一晩置いてから下しましょう。",
};

// The meaning of each palace for the palace texts.
constexpr std::array<const char*, 9> kPalaceMeanings = {
    "東南の宮。行き渡り整うことを表し、信用や縁談、商いの往来、遠方との便りに関わります。評判が広まりやすい場所なので、"
    "誠実さがそのまま実りになります。",
    "南の宮。明るさと知恵を表し、名誉や学問、判断、隠れていた事柄が表に出る事に関わります。目立つ分だけ、言動の裏表が"
    "問われる場所です。",
    "南西の宮。大地と母を表し、家庭や職場での務め、地道な努力に関わります。派手さはなくても続けることで確かな支えが育"
    "つ場所です。",
    "東の宮。芽吹きと雷を表し、新しい計画や発言、勢いのある行動に関わります。始まりに強い反面、声ばかり大きくならないよ"
    "う気を付けたい場所です。",
    "中央の宮。全体を治める力を表し、自分の立場や周りとの釣り合いに関わります。良い時も悪い時も影響が大きく、落ち着いた"
    "振る舞いが求められます。",
    "西の宮。実りと喜びを表し、金銭の出入りや飲食、楽しい語らいに関わります。恵みが多い分、浪費や口の災いにも気を配りた"
    "い場所です。",
    "東北の宮。山と継ぎ目を表し、住まいや身内、相続、物事の切り替わりに関わります。止まることと改めることが交わる、節目"
    "の場所です。",
    "北の宮。水と静けさを表し、人に見せない悩みや体調、深い付き合いに関わります。表からは見えにくい事柄が、静かに育って"
    "いく場所です。",
    "北西の宮。天と主を表し、目上の人との関わりや仕事の責任、大きな決断に関わります。力が充実する一方で、強引さが出やす"
    "い場所です。",
};

// The UTF-8 characters of a text.
std::size_t characterStart(const std::string& text, std::size_t characters) {
    // Returns the byte offset where character number `characters` begins: each step passes one
    // lead byte, then skips the continuation bytes (10xxxxxx). For "宮にて" (3 bytes each), asking
    // for 2 gives 6.
    std::size_t i = 0;
    // Stopping at the text's end makes any count past it give text.size(), so later lines come out
    // empty instead of failing.
    for (std::size_t n = 0; n < characters && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

std::string ReadingTitle(int palace, int overlay) {
    return std::string(kPalaceNames[static_cast<std::size_t>(palace)]) + "宮にて" +
           kStarFullNames[static_cast<std::size_t>(overlay)] + "掛かり";
}

std::string ReadingText(int palace, int overlay) {
    // The indexes are unchecked, so palace must be 0..8 and overlay 1..9.
    const auto p = static_cast<std::size_t>(palace), e = static_cast<std::size_t>(overlay);
    return std::string(kPalaceMatters[p]) + "に" + kStarInfluences[e] + "。" + kStarAdvice[e] + kPalaceClosings[p];
}

std::string PalaceText(int palace) {
    const auto p = static_cast<std::size_t>(palace);
    return std::string("　") + kPalaceNames[p] + "宮" + "　" + kPalaceMeanings[p];
}

std::string TextLine(const std::string& text, int line) {
    const std::size_t from = characterStart(text, static_cast<std::size_t>(line) * kLineCharacters);
    const std::size_t to = characterStart(text, static_cast<std::size_t>(line + 1) * kLineCharacters);
    return text.substr(from, to - from);
}

}  // namespace sangen
