// Writes the main chart program's degree texts: 360 records of 8 lines, one
// record per zodiacal degree (0 = the first degree of Aries), as a CP932
// text file. Every text is composed from the word lists below, written for
// this suite: a short scene for the degree and a few lines of reading.
//
//   make_sabian <output file>
//
// Record layout (line 1 is read by the chart program's degree table, which
// drops its characters 6 to 12):
//   1  "Ar01 " sign code and degree within the sign (1 to 30), then
//      "No.001 " the degree counted from 1 to 360 (the part the table
//      drops), then the title in brackets: the sign's theme and the
//      degree's stage
//   2  the scene
//   3  two keywords
//   4  the strength the degree lends
//   5  what to watch for
//   6  a question to ask oneself
//   7  a colour and a sound
//   8  a closing phrase
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "runtime/textfile.h"

namespace {

constexpr std::array<const char*, 12> kSignCode = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                                   "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};

// The theme of each sign.
constexpr std::array<const char*, 12> kTheme = {"火の目覚め", "土の実り", "風の便り", "水の器",   "陽の舞台", "手仕事",
                                                "釣り合い",   "深い泉",   "遠い道",   "石の階段", "新しい輪", "満ち潮"};

// The stage of each degree within its sign.
constexpr std::array<const char*, 30> kStage = {
    "芽生え", "手探り",   "足場",       "呼び声", "試み",   "工夫",     "集まり", "揺らぎ", "選択",     "一区切り",
    "再出発", "広がり",   "打ち合わせ", "迷い道", "手応え", "組み直し", "見通し", "寄り道", "積み重ね", "折り返し",
    "深まり", "受け渡し", "点検",       "決心",   "熟練",   "余白",     "仕上げ", "見送り", "余韻",     "次の扉"};

// Three places of each sign, for degrees 1-10, 11-20 and 21-30.
constexpr std::array<std::array<const char*, 3>, 12> kPlace = {{
    {"朝焼けの丘", "鍛冶屋の前庭", "風の強い峠"},
    {"春の牧草地", "パン屋の窯の前", "古い果樹園"},
    {"駅の改札口", "図書館の閲覧室", "二股に分かれる小道"},
    {"台所の食卓", "入り江の船着き場", "雨上がりの縁側"},
    {"夏祭りの広場", "劇場の舞台袖", "日だまりの中庭"},
    {"薬草の畑", "仕立て屋の作業台", "整えられた書斎"},
    {"街角の喫茶店", "にぎやかな市場", "古い橋の上"},
    {"夜の地下室", "深い井戸のそば", "霧の湖畔"},
    {"国境の宿場", "山道の見晴らし台", "港を出る船の甲板"},
    {"雪の残る石段", "時計台の下", "冬の工事現場"},
    {"屋上の観測所", "仲間の集う工房", "電波塔の見える町"},
    {"夕暮れの浜辺", "静かな礼拝堂", "潮だまりの岩場"},
}};

// Who is in the scene, by degree within the sign.
constexpr std::array<const char*, 30> kActor = {
    "小さな子ども", "年老いた庭師", "旅の楽師",   "二人の姉妹",     "見習いの職人", "郵便配達人",
    "白い犬",       "村の学者",     "船乗り",     "若い画家",       "羊飼い",       "市場の商人",
    "踊り手",       "鳥の群れ",     "眠そうな猫", "大工の親方",     "詩を書く学生", "昔話の好きな祖母",
    "三人の友人",   "灯台守",       "薬師",       "道に迷った旅人", "見張り番",     "料理人",
    "糸を紡ぐ人",   "栗毛の馬",     "新米の教師", "時計職人",       "歌う少年",     "物静かな僧"};

constexpr std::array<const char*, 36> kAction = {
    "手紙を書いている",       "種をまいている",           "地図を広げている",         "古い扉を開けようとしている",
    "灯りをともしている",     "歌を口ずさんでいる",       "石を積み上げている",       "川の流れを見つめている",
    "荷物をまとめている",     "糸の絡まりをほどいている", "鐘を鳴らしている",         "窓を磨いている",
    "道を尋ねている",         "花束を作っている",         "帳面に数を書き込んでいる", "焚き火を囲んでいる",
    "靴ひもを結び直している", "星の位置を確かめている",   "壊れた椅子を直している",   "パンを分け合っている",
    "空を見上げて待っている", "鍵を探している",           "橋を渡り始めている",       "水を汲んでいる",
    "古い写真を眺めている",   "楽器の調子を合わせている", "木の枝を切りそろえている", "客を迎える支度をしている",
    "小舟をこぎ出している",   "黙って耳を澄ませている",   "絵の具を混ぜている",       "子どもに昔話をしている",
    "旗を掲げている",         "種火を守っている",         "落とし物を届けている",     "新しい道具を試している"};

constexpr std::array<const char*, 24> kKeyA = {
    "勇気",   "忍耐", "好奇心", "思いやり", "誇り", "丁寧さ", "調和",   "集中", "自由", "責任",   "独創", "共感",
    "率直さ", "安定", "機転",   "献身",     "直感", "節度",   "遊び心", "信頼", "決断", "静けさ", "探究", "寛容"};

constexpr std::array<const char*, 20> kKeyB = {"始まり", "蓄え", "交流",   "守り", "表現",   "改善", "約束",
                                               "変容",   "理想", "達成",   "協力", "想像",   "境界", "習慣",
                                               "発見",   "継続", "手放し", "記憶", "旅立ち", "再会"};

constexpr std::array<const char*, 30> kGift = {
    "最初の一歩を軽く踏み出せる",   "手元のものを長く大切にできる", "人と人をつなぐ言葉を持つ",
    "身近な人の気持ちを汲み取れる", "場を明るくする存在感がある",   "細かな違いに気づける",
    "対立する意見の間に立てる",     "物事の奥まで掘り下げられる",   "遠くの目標を見失わない",
    "時間をかけて形にできる",       "新しい仕組みを思いつく",       "言葉にならないものを感じ取る",
    "迷わずに本音を伝えられる",     "落ち着いて状況を整えられる",   "急な変化にも身軽に応じる",
    "誰かのために力を尽くせる",     "直感で進む方向を選べる",       "無理のない計画を立てられる",
    "遊びの中から答えを見つける",   "約束を最後まで守り通す",       "大事な場面で心を決められる",
    "静かに周りを落ち着かせる",     "分からないことを楽しめる",     "違いを笑って受け入れられる",
    "古いものに新しい命を吹き込む", "小さな成功を積み重ねられる",   "人の話を最後まで聞ける",
    "手を動かしながら考えられる",   "季節の移り変わりを楽しめる",   "弱い立場の人に目を配れる"};

constexpr std::array<const char*, 25> kCaution = {
    "急ぎすぎて足元を見落とす",     "手放すべきものを抱え込む", "話を広げすぎて収拾がつかない",
    "心配が先に立って動けない",     "注目を求めて無理をする",   "完璧を求めて疲れてしまう",
    "人に合わせすぎて自分を見失う", "疑いが深くなりすぎる",     "約束を軽く考えてしまう",
    "堅さが人を遠ざける",           "目新しさを追いすぎる",     "自分と人との境目があいまいになる",
    "言い方がきつくなる",           "変化を避けて機会を逃す",   "気が散って続かない",
    "引き受けすぎて倒れる",         "思い込みで決めつける",     "慎重すぎて時機を逃す",
    "ふざけて本題をそらす",         "頼まれると断れない",       "決めたことに固執する",
    "黙り込んで誤解される",         "調べるばかりで動かない",   "甘くして相手のためにならない",
    "昔のやり方にこだわる"};

constexpr std::array<const char*, 24> kQuestion = {"今いちばん始めたいことは何か",
                                                   "本当に守りたいものは何か",
                                                   "誰と話したいか",
                                                   "どこに帰りたいか",
                                                   "何を表したいか",
                                                   "何を整えればよいか",
                                                   "どちらを選ぶか",
                                                   "何を手放すか",
                                                   "どこへ向かうか",
                                                   "何を積み上げるか",
                                                   "何を変えたいか",
                                                   "何を信じるか",
                                                   "何を伝えそびれているか",
                                                   "何が足りていないか",
                                                   "何を面白いと感じるか",
                                                   "誰の力になれるか",
                                                   "胸の内の声は何と言っているか",
                                                   "どこまでなら無理がないか",
                                                   "何を笑い飛ばせるか",
                                                   "何を約束できるか",
                                                   "いつ決めるか",
                                                   "何を黙って見守るか",
                                                   "何をもっと知りたいか",
                                                   "何を許せるか"};

constexpr std::array<const char*, 16> kColour = {"朱色",   "若草色", "空色", "藍色",  "山吹色", "生成り",
                                                 "桜色",   "墨色",   "紫紺", "鈍色",  "水色",   "珊瑚色",
                                                 "萌黄色", "灰白色", "茜色", "瑠璃色"};

constexpr std::array<const char*, 18> kSound = {"遠くの鐘",
                                                "雨だれ",
                                                "木の葉のざわめき",
                                                "足音",
                                                "笛の音",
                                                "波の音",
                                                "薪のはぜる音",
                                                "時計の針",
                                                "鳥のさえずり",
                                                "風鈴",
                                                "太鼓",
                                                "川のせせらぎ",
                                                "雪を踏む音",
                                                "汽笛",
                                                "人々の笑い声",
                                                "ページをめくる音",
                                                "虫の声",
                                                "静けさそのもの"};

constexpr std::array<const char*, 36> kMotto = {"小さく始めて大きく育てる",
                                                "急がず、休まず",
                                                "言葉は橋になる",
                                                "帰る場所があるから遠くへ行ける",
                                                "楽しむ人に光は集まる",
                                                "整えることは慈しむこと",
                                                "釣り合いは動きの中にある",
                                                "深く潜れば澄んだ水に出会う",
                                                "道は歩いた人の後ろにできる",
                                                "一段ずつ登れば頂に着く",
                                                "違いは贈り物",
                                                "見えないものも確かにある",
                                                "率直さは思いやりの形",
                                                "根を張れば嵐にも揺れない",
                                                "身軽さは知恵のひとつ",
                                                "与えたものは巡って戻る",
                                                "胸の声に耳を澄ます",
                                                "ほどほどが長続きの秘訣",
                                                "笑いは扉を開く鍵",
                                                "約束は未来への贈り物",
                                                "決めた瞬間から景色が変わる",
                                                "静けさの中で答えが育つ",
                                                "問いを持つ人は迷わない",
                                                "許すことで自分も軽くなる",
                                                "古い器に新しい水を",
                                                "昨日より一歩だけ先へ",
                                                "聞くことは受け取ること",
                                                "手を動かせば心も動く",
                                                "季節は必ず巡る",
                                                "弱さを知る人は強い",
                                                "今日の種は明日の花",
                                                "ひとつの灯りが道を照らす",
                                                "回り道にも景色がある",
                                                "終わりは次の始まり",
                                                "空いた手には新しいものが入る",
                                                "待つことも行動のうち"};

template <std::size_t N>
const char* pick(const std::array<const char*, N>& list, int degree, int step, int offset = 0) {
    return list[static_cast<std::size_t>((degree * step + offset) % static_cast<int>(N))];
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<std::string> record(int degree) {
    const int sign = degree / 30;
    const int k = degree % 30;
    const std::string number = std::to_string(degree + 1);
    const std::string label = std::string(kSignCode[static_cast<std::size_t>(sign)]) + twoDigits(k + 1) + " " + "No." +
                              std::string(3 - number.size(), '0') + number + " ";
    return {
        label + "【" + kTheme[static_cast<std::size_t>(sign)] + "・" + kStage[static_cast<std::size_t>(k)] + "】",
        std::string(kPlace[static_cast<std::size_t>(sign)][static_cast<std::size_t>(k / 10)]) + "で、" +
            kActor[static_cast<std::size_t>(k)] + "が" + pick(kAction, degree, 7, 3) + "。",
        std::string("鍵：") + pick(kKeyA, degree, 5) + "と" + pick(kKeyB, degree, 13) + "。",
        std::string("伸びる力：") + pick(kGift, degree, 3, sign) + "。",
        std::string("気をつけたい点：") + pick(kCaution, degree, 17) + "こと。",
        std::string("問いかけ：") + pick(kQuestion, degree, 19) + "。",
        std::string("色と音：") + pick(kColour, degree, 11) + "、" + pick(kSound, degree, 23) + "。",
        std::string("ひとこと：") + pick(kMotto, degree, 29) + "。",
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sabian <output file>\n");
        return 2;
    }
    try {
        std::vector<std::string> lines;
        for (int d = 0; d < 360; ++d)
            for (std::string& line : record(d)) lines.push_back(std::move(line));
        runtime::writeTextLines(argv[1], lines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sabian: %s\n", e.what());
        return 1;
    }
    return 0;
}
