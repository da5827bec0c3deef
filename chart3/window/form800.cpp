/*
 * Builds the version window: a close button above a read-only memo that fills the rest of the
 * client. VersionText assembles three caption lines, a blank line and the release history into one
 * string joined by carriage returns, and FormCreate turns them into newlines for the memo. The
 * button, Esc, and a mouse release on the form or on the memo's viewport all set the modal result
 * OK. Clicks on the memo reach the window through an event filter installed on its viewport.
 */
#include "form800.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include "chart3/settings/mainwindow_iface.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/shortcut.h"

namespace chart3 {

namespace {

// Compared with platform::virtualKey; Esc is the only key that closes.
constexpr int kVkEscape = 27;
// Own caption indices for the suite version label, the program version label and the credit line;
// common index for the close caption.
constexpr int kOwnSuiteVersion = 471;
constexpr int kOwnProgramVersion = 472;
constexpr int kOwnCredit = 473;
constexpr int kCommonClose = 418;

constexpr int kMemoTop = 30;  // the memo fills the client below the button row

}  // namespace

const std::vector<std::string>& ReleaseHistory() {
    // A function-local static: built on the first call and kept for the rest of the run, so every
    // caller gets the same vector.
    static const std::vector<std::string> lines = {
        " 1.00 プレリリース",
        " 1.01 画面表示全独立化、旧タブ情報互換化",
        " 1.10 二重円表示を追加",
        " 1.11 タブの保護を追加",
        " 1.20 調波表示を追加",
        " 1.30 一覧表表示を追加",
        " 2.00 四画面表示を追加",
        "      時期表読込を追加",
        "      回帰図の検索を追加",
        "      進行月相拡充",
        " 2.01 カレンダー入力を追加",
        " 2.02 経過日時を現在にする機能を追加",
        " 2.03 時間移動で閏秒を考慮",
        " 2.04 サビアン表示を追加",
        "      サビアン表の出力を追加",
        " 2.04a 合成図の名前表示を修正",
        " 2.04b 印刷時の余白を修正",
        " 3.00 アニメーション機能を追加",
        " 3.01 アニメーションの停止条件を追加",
        " 3.02 天文暦表示を追加",
        " 3.10 恒星表示を追加",
        "      古典メソッド表示を追加",
        "      出没時刻表示を追加",
        " 3.11 太陽・月時刻計算を追加",
        "      回帰図の画像出力を追加",
        " 3.12 感受点移動図を追加",
        " 3.13 地図表示を追加",
        " 3.14 ショートカット割付を追加",
        " 3.15 画面解像度の任意設定を追加",
        " 3.16 座相表示の限定を追加",
        " 3.17 度数域比較を追加",
        " 3.18 出生２の入力を追加",
        " 3.19 全ての経過に適用する機能を追加",
        " 3.20 タブの並べ替えを追加",
        " 3.21 ドリームスペル表示を追加",
        " 3.22 分割調波振動表を追加",
        " 3.23 表示dataの出生data化を追加",
        " 3.24 スタートアップ読込を修正",
        " 3.25 時期表の秒表示に対応",
        " 3.26 紀元前の日付の時期表に対応",
        " 3.27 意味表示を追加",
        " 3.28 バージョン表示で不具合が出る場合があった",
    };
    return lines;
}

std::string VersionText(const astro::CaptionTable& own, const std::string& suiteVersion) {
    // The suite version text follows caption 471 with no separator added; the program line brings
    // its own leading space.
    std::string text = own[kOwnSuiteVersion] + suiteVersion + "\r";
    text += own[kOwnProgramVersion] + " Ver.3.28\r";
    text += own[kOwnCredit] + "\r";
    text += "\r";
    text += " Version Up ";
    // A carriage return goes before each history line, so the text ends with the last line and no
    // trailing separator.
    for (const std::string& line : ReleaseHistory()) text += "\r" + line;
    return text;
}

TForm800::TForm800() : Form("Form800") {
    SetCaption("version");
    SetClientSize(409, 338);
    setFont(platform::uiFont("Tahoma", -11));
    SetKeyPreview(true);  // Esc closes also from the memo
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("閉じる"));
    Button1->setGeometry(2, 3, 75, 23);
    Memo1 = platform::make<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::setWidgetColours(Memo1, platform::clBtnFace, platform::clWindowText);
    // Mouse events of a QPlainTextEdit arrive at its viewport, not at the memo itself, so the
    // filter is installed there.
    Memo1->viewport()->installEventFilter(this);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
}

void TForm800::FormCreate() {
    MainWindowIface& mw = Form001();
    Button1->setText(platform::qs(mw.CommonCaptions()[kCommonClose]));
    // The memo splits the text into its lines at each carriage return.
    QString text = platform::qs(VersionText(mw.OwnCaptions(), astro::TAVOvarsion(mw.BaseSettei())));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(text);
    if (QWidget* main = mw.Window()) {
        const QRect m = main->frameGeometry();
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
}

void TForm800::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The height is clamped to 0 when the window is shorter than the 30-pixel button row.
    Memo1->setGeometry(0, kMemoTop, width(), std::max(0, height() - kMemoTop));
}

void TForm800::Button1Click() { SetModalResult(platform::mrOk); }

void TForm800::FormKeyUp(QKeyEvent& event) {
    if (platform::virtualKey(event) == kVkEscape) SetModalResult(platform::mrOk);
}

// The base handling runs first; a release on the form itself then closes it as the button does.
void TForm800::mouseReleaseEvent(QMouseEvent* event) {
    Form::mouseReleaseEvent(event);
    platform::guarded([this] { Button1Click(); });
}

bool TForm800::eventFilter(QObject* watched, QEvent* event) {
    if (Memo1 && watched == Memo1->viewport() && event->type() == QEvent::MouseButtonRelease)
        platform::guarded([this] { Button1Click(); });
    // The event is still passed on, so the memo handles the release normally after the close is
    // requested.
    return Form::eventFilter(watched, event);
}

}  // namespace chart3
