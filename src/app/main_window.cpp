/*
 * Builds the fixed-size frameless main window from hand-placed controls and turns its state into a
 * CarouselForm for the generator. The constructor builds the title bar, preview picture, slide
 * rows, settings and navigation pages in that order, then orders, names, styles and wires them;
 * prepare_main_window fills the lists and restores the saved slides last. Tags 1 to 18 are the row
 * boxes, three per row, and tags 19 and 20 the width and height boxes; boxByTag reaches them by
 * that number. A press on or typing into an image box fetches a preview that fills the size boxes
 * and the picture, and the generate button copies the code through a replaceable Clipboard and
 * reports through a replaceable notice presenter.
 */
#include "app/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/address_box.h"
#include "app/application.h"
#include "app/check_box.h"
#include "app/clipboard.h"
#include "app/colour_picker.h"
#include "app/gbk_strings.h"
#include "app/notice.h"
#include "app/picture_box.h"
#include "app/placement.h"
#include "app/single_line.h"
#include "app/spaced_text.h"
#include "app/title_bar.h"
#include "generator/builtin_images.h"
#include "generator/slide_count.h"
#include "settings/slides.h"

// Resources of a static library are registered by hand; Q_INIT_RESOURCE must stand outside
// every namespace.
static void initialiseResources()
{
    // Registered before any ":/" path is read, which is why initialiseResources is the
    // constructor's first step.
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(app);
}

namespace carousel {

namespace {

// The row tables, the tag numbering and the save and restore loops all assume six rows.
constexpr int kSlideRows = 6;

const QString kSaveCaption = QStringLiteral("保存数据");
const QString kRestoreCaption = QStringLiteral("提取记录");
const QString kPlaceholderPicture = QStringLiteral(":/images/placeholder.gif");

// Names a control and puts it at its place in its container.
template <typename W>
W* placed(W* widget, const QString& name, const QRect& geometry)
{
    // Returns the widget so that a control is made, named, placed and stored in one expression;
    // with no layout, the geometry is absolute within its container.
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QLabel* addLabel(QWidget* container, const QString& name, const QString& text,
                 const QRect& geometry)
{
    return placed(new QLabel(text, container), name, geometry);
}

// A label whose blank runs other controls lie over.
SpacedLabel* addSpacedLabel(QWidget* container, const QString& name, const QString& text,
                            const QRect& geometry)
{
    return placed(new SpacedLabel(text, container), name, geometry);
}

QLineEdit* addNumberBox(QWidget* container, const QString& name, const QString& text,
                        const QRect& geometry)
{
    auto* box = placed(new QLineEdit(text, container), name, geometry);
    box->setAlignment(Qt::AlignCenter);
    // Chooses the style sheet's tighter look for a number box.
    box->setProperty("number", true);
    return box;
}

// Gives an empty array when the resource cannot be opened; callers pass it to a PictureBox as they
// would real bytes.
QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// Makes `buttons` one exclusive group: a click on its ticked button changes nothing, and arrow
// keys move only among its own buttons. Without a group of its own Qt takes every radio
// button below the same parent for one group, those of hidden pages included. Tab enters the
// group at its ticked button, as in a Windows dialog, also once code has ticked another.
void makeRadioGroup(QWidget* owner, const QList<QRadioButton*>& buttons)
{
    // The group is parented to `owner`, so it lives as long as the window, not as long as any one
    // page.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* button : buttons) {
        group->addButton(button);
    }
    // Only the ticked button takes Tab focus; the others keep ClickFocus, so a click still focuses
    // them.
    const auto tabStopOnTicked = [group] {
        for (QAbstractButton* button : group->buttons()) {
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    // buttonToggled fires for the button turned off and the one turned on, also when code calls
    // setChecked, so the tab stop follows every change.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, tabStopOnTicked);
    // Runs once now for the button ticked before the group was made.
    tabStopOnTicked();
}

// The override cursor of a download, restored however the work ends.
class WaitCursor {
public:
    // Override cursors stack: each constructor pushes one and each destructor pops one, so nested
    // waits unwind in order.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

MainWindow::MainWindow(std::filesystem::path programDir, Fetcher fetch, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowSystemMenuHint),
      m_programDir(std::move(programDir)), m_fetch(std::move(fetch)),
      m_presentNotice(present_notice), m_clipboard(std::make_unique<Clipboard>())
{
    // The placeholder picture, handle samples, icon and style sheet read below all come from these
    // resources.
    initialiseResources();
    setObjectName(QStringLiteral("mainWindow"));
    // Closing frees the window, and its destructor then deletes the preview files.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("云织画坊"));
    // Every child is placed at absolute coordinates, so the window never resizes.
    setFixedSize(kWidth, kHeight);

    buildTitleBar();
    m_previewPicture =
        placed(new PictureBox(this), QStringLiteral("图片框EX1"), QRect(0, 25, 750, 200));
    buildSlideRows();
    buildSettings();
    // Must follow buildSettings: it fills the stacked widget made there and calls
    // setNavigationPage, which shows or hides the colour picker made there too.
    buildNavigationPages();
    buildCommands();
    // The slides group overlaps the picture above it and the settings group below it; it
    // lies on top so that the bottom edge of row 6 stays clickable.
    m_slidesGroup->raise();
    // Raised after the slides group, so the picker stays above the settings group and the pages it
    // lies over.
    m_borderColourPicker->raise();
    // Raised last, the title bar lies above every other child.
    m_titleBar->raise();
    // Watches only the line edits that exist now, the one inside the editable count box included;
    // a box made later would not be kept to one line.
    keepEditBoxesToOneLine();
    setReadingTabOrder();
    nameControlsForScreenReaders();
    // Comes after every control exists, so that fitAround is given boxes already placed, and the
    // window's font and style sheet are set before it.
    applyLook();
    connectHandlers();

    // Without a primary screen the window stays where the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(placeWithin(screen->availableGeometry(), size()));
    }

    // Filling the lists and restoring the saved slides come last, once every control and handler
    // is in place.
    prepare_main_window();
}

MainWindow::~MainWindow()
{
    // Runs when the window closes, since it deletes itself then.
    delete_preview_files(m_programDir);
}

QLineEdit* MainWindow::boxByTag(int tag) const
{
    // Tags start at 1; a row's image box is tag 3*row-2 and its link box 3*row, so row 2 has tags
    // 4 to 6. Any tag outside the range gives null.
    if (tag < 1 || tag > kTaggedBoxes) {
        return nullptr;
    }
    return m_taggedBoxes[static_cast<std::size_t>(tag - 1)];
}

void MainWindow::setNoticePresenter(NoticePresenter presenter)
{
    m_presentNotice = std::move(presenter);
}

void MainWindow::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    // The previous clipboard is destroyed; every later copy and its check go through the new one.
    m_clipboard = std::move(clipboard);
}

void MainWindow::buildTitleBar()
{
    m_titleBar = placed(new TitleBar(this), QStringLiteral("窗口EX1"),
                        QRect(0, 0, kWidth, TitleBar::kHeight));
    // Opened by the title bar's first button (title_button_clicked) and holds only the close
    // command.
    m_menu = new QMenu(QStringLiteral("菜单"), this);
    m_menu->setObjectName(QStringLiteral("菜单"));
    QAction* closeAction = m_menu->addAction(QStringLiteral("关闭程序"));
    connect(closeAction, &QAction::triggered, this, &MainWindow::close_program);
}

void MainWindow::buildSlideRows()
{
    // Spanning y 218 to 463, the group overlaps the preview, which ends at 225, and the settings
    // group, which starts at 444; hence the raise in the constructor.
    m_slidesGroup = placed(new QGroupBox(QStringLiteral("添加空间图片地址"), this),
                           QStringLiteral("分组框EX1"), QRect(5, 218, 740, 245));
    QWidget* group = m_slidesGroup;
    addLabel(group, QStringLiteral("标签EX_编号"), QStringLiteral("编号"), {19, 33, 30, 16});
    const QLabel* imageColumn = addLabel(group, QStringLiteral("标签EX_轮播图片地址"),
                                         QStringLiteral("轮播图片地址"), {118, 33, 115, 16});
    const QLabel* thumbnailColumn =
        addLabel(group, QStringLiteral("标签EX_缩略图地址"), QStringLiteral("缩略图地址（可不填）"),
                 {330, 33, 130, 16});
    const QLabel* linkColumn = addLabel(group, QStringLiteral("标签EX_链接地址"),
                                        QStringLiteral("点击图片链接地址"), {557, 33, 115, 16});

    // Hand-tuned, unevenly spaced positions; in row 6 the label and the boxes share y 210.
    constexpr std::array<int, kSlideRows> labelY{62, 91, 120, 149, 178, 210};
    constexpr std::array<int, kSlideRows> boxY{59, 89, 119, 149, 179, 210};
    for (int row = 1; row <= kSlideRows; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        // Zero-padded to two digits: row 3 is labelled 03 and its boxes are named with 03_1, 03_2
        // and 03_3.
        const QString number = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        addLabel(group, QStringLiteral("标签EX_编号%1").arg(row), number, {19, labelY[i], 30, 16});
        const auto boxName = [&](int column) {
            return QStringLiteral("编辑框EX%1_%2").arg(number).arg(column);
        };
        m_imageBoxes[i] = placed(new AddressBox(group), boxName(1), {76, boxY[i], 200, 20});
        m_thumbnailBoxes[i] = placed(new AddressBox(group), boxName(2), {295, boxY[i], 200, 20});
        m_linkBoxes[i] = placed(new AddressBox(group), boxName(3), {515, boxY[i], 200, 20});
        // The column titles stand only above row 1; a screen reader needs row and column.
        const QString rowName = QStringLiteral("第%1行 ").arg(row);
        m_imageBoxes[i]->setAccessibleName(rowName + imageColumn->text());
        m_thumbnailBoxes[i]->setAccessibleName(rowName + thumbnailColumn->text());
        m_linkBoxes[i]->setAccessibleName(rowName + linkColumn->text());
        // With zero-based i, row i's boxes fill tag slots 3i to 3i+2, tags 3i+1 to 3i+3: row 2 (i
        // 1) gives tags 4, 5 and 6.
        m_taggedBoxes[3 * i] = m_imageBoxes[i];
        m_taggedBoxes[3 * i + 1] = m_thumbnailBoxes[i];
        m_taggedBoxes[3 * i + 2] = m_linkBoxes[i];
    }
}

void MainWindow::buildSettings()
{
    m_settingsGroup = placed(new QGroupBox(QStringLiteral("设置参数"), this),
                             QStringLiteral("分组框EX2"), QRect(5, 444, 740, 170));
    QWidget* group = m_settingsGroup;

    addLabel(group, QStringLiteral("标签EX_店铺版本"), QStringLiteral("店铺版本："),
             {20, 33, 70, 24});
    m_shopEditionBox =
        placed(new QComboBox(group), QStringLiteral("组合框EX_店铺版本"), {90, 33, 90, 20});

    // The blanks in the caption are where the width and height boxes lie; fitAround in applyLook
    // fits the label around them.
    m_sizeLabel = addSpacedLabel(group, QStringLiteral("标签EX_尺寸1"),
                                 QStringLiteral("轮播图尺寸：            X            PX"),
                                 {204, 33, 190, 24});
    m_slideWidthBox =
        addNumberBox(group, QStringLiteral("编辑框EX_轮播图宽度"), {}, {285, 33, 36, 24});
    m_slideHeightBox =
        addNumberBox(group, QStringLiteral("编辑框EX_轮播图高度"), {}, {338, 33, 36, 24});
    // Slots 18 and 19, tags 19 and 20, right after the 18 row boxes, so the clear loop over tags
    // empties the size boxes too.
    m_taggedBoxes[18] = m_slideWidthBox;
    m_taggedBoxes[19] = m_slideHeightBox;

    m_intervalLabel = addSpacedLabel(group, QStringLiteral("标签EX_间隔时间"),
                                     QStringLiteral("间隔时间：       秒"), {410, 34, 115, 24});
    m_intervalBox = addNumberBox(group, QStringLiteral("编辑框EX_轮播时间"), QStringLiteral("5"),
                                 {479, 34, 24, 24});

    m_slideCountLabel =
        addSpacedLabel(group, QStringLiteral("标签EX_轮播张数"),
                       QStringLiteral("轮播张数：              张  "), {550, 34, 130, 24});
    m_slideCountBox =
        placed(new QComboBox(group), QStringLiteral("组合框EX_轮播张数"), {617, 34, 45, 24});
    // The count is whatever text the box shows, typed or chosen; typing adds no item and the
    // completer must not turn a typed text into an item's.
    m_slideCountBox->setEditable(true);
    m_slideCountBox->setInsertPolicy(QComboBox::NoInsert);
    m_slideCountBox->setCompleter(nullptr);
    // The editable box would draw its list as a plain list, the other one as a menu; with the
    // same item drawing both lists follow the style sheet's rows.
    for (QComboBox* box : {m_shopEditionBox, m_slideCountBox}) {
        box->setItemDelegate(new QStyledItemDelegate(box));
    }

    addLabel(group, QStringLiteral("标签EX_轮播特效"), QStringLiteral("轮播特效："),
             {20, 66, 70, 24});
    const auto addEffect = [&](const QString& name, const QString& text, int x) {
        return placed(new QRadioButton(text, group), name, {x, 66, 80, 24});
    };
    m_scrollXRadio =
        addEffect(QStringLiteral("单选框EX_左右轮播"), QStringLiteral("  左右轮播"), 115);
    m_scrollYRadio =
        addEffect(QStringLiteral("单选框EX_上下轮播"), QStringLiteral("  上下轮播"), 213);
    m_elasticRadio =
        addEffect(QStringLiteral("单选框EX_抖动进出"), QStringLiteral("  抖动进出"), 311);
    m_fadeRadio = addEffect(QStringLiteral("单选框EX_渐变切换"), QStringLiteral("  渐变切换"), 409);
    m_noEffectRadio = addEffect(QStringLiteral("单选框EX_无特效"), QStringLiteral("  无特效"), 507);
    // Ticked before makeRadioGroup, so its first tab-stop pass starts from this button.
    m_scrollXRadio->setChecked(true);
    makeRadioGroup(this,
                   {m_scrollXRadio, m_scrollYRadio, m_elasticRadio, m_fadeRadio, m_noEffectRadio});

    addLabel(group, QStringLiteral("标签EX_轮播样式"), QStringLiteral("轮播样式："),
             {20, 100, 70, 24});
    m_handlesStyleBox = placed(new CheckBox(QStringLiteral("  控制柄式"), group),
                               QStringLiteral("选择框EX_控制柄式"), {116, 100, 80, 24});
    m_arrowsStyleBox = placed(new CheckBox(QStringLiteral("  左右箭头式"), group),
                              QStringLiteral("选择框EX_左右箭头式"), {225, 100, 90, 24});
    m_thumbnailsStyleBox = placed(new CheckBox(QStringLiteral("  缩略图式"), group),
                                  QStringLiteral("选择框EX_缩略图式"), {344, 100, 80, 24});
    m_handlesStyleBox->setChecked(true);

    m_gapLabel =
        addSpacedLabel(group, QStringLiteral("标签EX_模板间隙"),
                       QStringLiteral("模板间隙： 消除下方        PX间隙"), {486, 100, 200, 24});
    m_gapBox = addNumberBox(group, QStringLiteral("编辑框EX_间隙"), QStringLiteral("10"),
                            {612, 100, 24, 24});

    // The page headers are never shown: only the navigation style boxes and the clear button
    // turn the pages.
    m_navigationPages =
        placed(new QStackedWidget(group), QStringLiteral("选择夹EX1"), {20, 125, 700, 40});

    // The border colour belongs to the thumbnails page's settings but is a control of the
    // window itself, lying over the pages: it shows and hides with that page
    // (setNavigationPage), or it would cover the handles page's third style.
    m_borderColourPicker = placed(new ColourPicker(QColor(0, 255, 255), this),
                                  QStringLiteral("颜色选择器1"), {272, 580, 40, 24});
}

void MainWindow::buildNavigationPages()
{
    // Pages are added in the order handles, arrows, thumbnails, making them stack indexes 0 to 2
    // and navigation pages 1 to 3.
    auto* handlesPage = new QWidget(m_navigationPages);
    handlesPage->setObjectName(QStringLiteral("handlesPage"));
    const std::array<QString, 6> styleNames{QStringLiteral("一"), QStringLiteral("二"),
                                            QStringLiteral("三"), QStringLiteral("四"),
                                            QStringLiteral("五"), QStringLiteral("六")};
    constexpr std::array<int, 6> radioX{30, 140, 250, 360, 470, 580};
    constexpr std::array<int, 6> sampleX{90, 200, 310, 420, 530, 643};
    for (std::size_t i = 0; i < 6; ++i) {
        const int style = static_cast<int>(i) + 1;
        // The samples are numbered from 2 because the preview picture already takes number 1.
        m_handleStyleRadios[i] =
            placed(new QRadioButton(QStringLiteral("  样式") + styleNames[i], handlesPage),
                   QStringLiteral("单选框EX_样式%1").arg(style), {radioX[i], 10, 70, 24});
        m_handleSamples[i] =
            placed(new PictureBox(handlesPage), QStringLiteral("图片框EX%1").arg(style + 1),
                   {sampleX[i], 12, 40, 20});
        m_handleSamples[i]->setPicture(
            resourceBytes(QStringLiteral(":/images/handle_sample_%1.png").arg(style)));
    }
    // Ticked before its group is made, for the same tab-stop reason as the effect buttons.
    m_handleStyleRadios[0]->setChecked(true);
    makeRadioGroup(this, {m_handleStyleRadios.begin(), m_handleStyleRadios.end()});

    auto* arrowsPage = new QWidget(m_navigationPages);
    arrowsPage->setObjectName(QStringLiteral("arrowsPage"));
    m_showArrowsBox =
        placed(new SpacedCheckBox(QStringLiteral("  显示箭头   箭头间距           PX"), arrowsPage),
               QStringLiteral("选择框EX_显示箭头"), {23, 10, 216, 24});
    m_showArrowsBox->setChecked(true);
    m_arrowSpacingBox = addNumberBox(arrowsPage, QStringLiteral("编辑框EX_箭头间距"),
                                     QStringLiteral("1000"), {159, 10, 36, 24});
    m_leftArrowBox =
        placed(new AddressBox(arrowsPage), QStringLiteral("编辑框EX_左箭头"), {257, 12, 150, 20});
    m_leftArrowBox->setText(qstring_from_gbk(default_left_arrow()));
    // setText leaves the caret at the end; moving it to 0 shows the start of the long default
    // address in the 150-pixel box.
    m_leftArrowBox->setCursorPosition(0);
    auto* arrowsLabel = addLabel(arrowsPage, QStringLiteral("标签EX_箭头地址"),
                                 QStringLiteral("> 左  箭头地址  右 <"), {412, 10, 124, 24});
    arrowsLabel->setAlignment(Qt::AlignCenter);
    m_rightArrowBox =
        placed(new AddressBox(arrowsPage), QStringLiteral("编辑框EX_右箭头"), {542, 12, 150, 20});
    m_rightArrowBox->setText(qstring_from_gbk(default_right_arrow()));
    m_rightArrowBox->setCursorPosition(0);

    auto* thumbnailsPage = new QWidget(m_navigationPages);
    thumbnailsPage->setObjectName(QStringLiteral("thumbnailsPage"));
    m_thumbnailLabel = addSpacedLabel(
        thumbnailsPage, QStringLiteral("标签EX_缩略图"),
        QStringLiteral("缩略图高度：         PX   缩略图边框色：             边框大小：       PX"),
        {25, 10, 375, 24});
    m_thumbnailHeightBox = addNumberBox(thumbnailsPage, QStringLiteral("编辑框EX_缩略图高"),
                                        QStringLiteral("60"), {101, 10, 32, 24});
    m_thumbnailBorderBox = addNumberBox(thumbnailsPage, QStringLiteral("编辑框EX_缩略图边宽"),
                                        QStringLiteral("2"), {357, 10, 24, 24});
    addLabel(thumbnailsPage, QStringLiteral("标签EX_缩略图备注"),
             QStringLiteral("备注：缩略图地址可不填，亦可使用缩略图轮播。"), {417, 10, 290, 24});

    m_navigationPages->addWidget(handlesPage);
    m_navigationPages->addWidget(arrowsPage);
    m_navigationPages->addWidget(thumbnailsPage);
    // Starts on the arrows page, which also hides the colour picker, as it shows only on page 3.
    setNavigationPage(2);
}

void MainWindow::buildCommands()
{
    auto* hint = addLabel(this, QStringLiteral("标签EX_提示"),
                          QStringLiteral("提示：填入图片地址即自动下载预览并量出尺寸；"
                                         "「保存数据」记下各行地址，下次启动自动提取。"),
                          {5, 620, 420, 32});
    hint->setWordWrap(true);
    m_clearButton = placed(new QPushButton(QStringLiteral("清除数据"), this),
                           QStringLiteral("按钮EX_清空数据"), {433, 620, 80, 32});
    // Starts with the restore caption: the caption is the mode save_or_restore_slides acts on, and
    // the restore run by prepare_main_window turns it to the save caption.
    m_saveButton = placed(new QPushButton(kRestoreCaption, this), QStringLiteral("按钮EX_保存数据"),
                          {521, 620, 80, 32});
    m_generateButton = placed(new QPushButton(QStringLiteral("生成并复制代码"), this),
                              QStringLiteral("按钮EX_生成代码"), {610, 620, 128, 32});
    // A dynamic property the style sheet can pick out the main button by.
    m_generateButton->setProperty("primary", true);
    // Return and Enter click a focused button, as Space does, only where it is auto-default.
    // Outside a dialog that makes no button the window's default: Enter in a box clicks none.
    for (QPushButton* button : {m_clearButton, m_saveButton, m_generateButton}) {
        button->setAutoDefault(true);
    }
}

void MainWindow::keepEditBoxesToOneLine()
{
    // Parented to the window, so the watcher lives as long as the boxes it watches.
    auto* oneLine = new SingleLineBoxes(this);
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        oneLine->watch(box);
    }
}

void MainWindow::setReadingTabOrder()
{
    // Row after row, left to right; a page's hidden controls are passed over by Tab itself.
    std::vector<QWidget*> order(m_taggedBoxes.begin(), m_taggedBoxes.begin() + 3 * kSlideRows);
    order.insert(order.end(), {m_shopEditionBox, m_slideWidthBox, m_slideHeightBox, m_intervalBox,
                               m_slideCountBox, m_scrollXRadio, m_scrollYRadio, m_elasticRadio,
                               m_fadeRadio, m_noEffectRadio, m_handlesStyleBox, m_arrowsStyleBox,
                               m_thumbnailsStyleBox, m_gapBox});
    order.insert(order.end(), m_handleStyleRadios.begin(), m_handleStyleRadios.end());
    order.insert(order.end(), {m_showArrowsBox, m_arrowSpacingBox, m_leftArrowBox, m_rightArrowBox,
                               m_thumbnailHeightBox, m_borderColourPicker, m_thumbnailBorderBox,
                               m_clearButton, m_saveButton, m_generateButton});
    // Each setTabOrder(a, b) puts b right after a; chaining neighbours gives the whole order,
    // ending at the generate button.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::nameControlsForScreenReaders()
{
    // A box lying over a label's blank run, and a radio button or check box whose caption is
    // only half of what it chooses, takes its name from its label. Controls whose caption says
    // it all (buttons, labels, group boxes) keep the caption as their name.
    const std::pair<QWidget*, QString> names[] = {
        {m_previewPicture, QStringLiteral("图片预览")},
        {m_shopEditionBox, QStringLiteral("店铺版本")},
        {m_slideWidthBox, QStringLiteral("轮播图宽度（PX）")},
        {m_slideHeightBox, QStringLiteral("轮播图高度（PX）")},
        {m_intervalBox, QStringLiteral("间隔时间（秒）")},
        {m_slideCountBox, QStringLiteral("轮播张数")},
        {m_scrollXRadio, QStringLiteral("轮播特效：左右轮播")},
        {m_scrollYRadio, QStringLiteral("轮播特效：上下轮播")},
        {m_elasticRadio, QStringLiteral("轮播特效：抖动进出")},
        {m_fadeRadio, QStringLiteral("轮播特效：渐变切换")},
        {m_noEffectRadio, QStringLiteral("轮播特效：无特效")},
        {m_handlesStyleBox, QStringLiteral("轮播样式：控制柄式")},
        {m_arrowsStyleBox, QStringLiteral("轮播样式：左右箭头式")},
        {m_thumbnailsStyleBox, QStringLiteral("轮播样式：缩略图式")},
        {m_gapBox, QStringLiteral("模板间隙：消除下方间隙（PX）")},
        {m_showArrowsBox, QStringLiteral("显示箭头")},
        {m_arrowSpacingBox, QStringLiteral("箭头间距（PX）")},
        {m_leftArrowBox, QStringLiteral("左箭头图片地址")},
        {m_rightArrowBox, QStringLiteral("右箭头图片地址")},
        {m_thumbnailHeightBox, QStringLiteral("缩略图高度（PX）")},
        {m_borderColourPicker, QStringLiteral("缩略图边框色")},
        {m_thumbnailBorderBox, QStringLiteral("缩略图边框大小（PX）")},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(name);
    }
    // The caption without its leading blanks names both: "  样式一" gives 控制柄样式一 for the button and
    // 控制柄样式一示例 for its sample.
    for (std::size_t i = 0; i < m_handleStyleRadios.size(); ++i) {
        const QString style = m_handleStyleRadios[i]->text().trimmed();
        m_handleStyleRadios[i]->setAccessibleName(QStringLiteral("控制柄") + style);
        m_handleSamples[i]->setAccessibleName(QStringLiteral("控制柄") + style +
                                              QStringLiteral("示例"));
    }
}

void MainWindow::applyLook()
{
    setFont(window_font());

    // A style sheet that cannot be opened leaves Qt's default look, and nothing is reported.
    QFile sheet(QStringLiteral(":/app/carousel.qss"));
    if (sheet.open(QIODevice::ReadOnly)) {
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }

    // Each spaced label is fitted around the boxes lying over its blank runs; the thumbnail label
    // holds three, the picker among them.
    m_sizeLabel->fitAround({m_slideWidthBox, m_slideHeightBox});
    m_intervalLabel->fitAround({m_intervalBox});
    m_slideCountLabel->fitAround({m_slideCountBox});
    m_gapLabel->fitAround({m_gapBox});
    m_showArrowsBox->fitAround({m_arrowSpacingBox});
    m_thumbnailLabel->fitAround({m_thumbnailHeightBox, m_borderColourPicker, m_thumbnailBorderBox});
}

void MainWindow::connectHandlers()
{
    connect(m_titleBar, &TitleBar::buttonClicked, this, &MainWindow::title_button_clicked);
    connect(m_generateButton, &QAbstractButton::clicked, this, &MainWindow::generate_carousel);
    connect(m_saveButton, &QAbstractButton::clicked, this, &MainWindow::save_or_restore_slides);
    connect(m_clearButton, &QAbstractButton::clicked, this, &MainWindow::clear_form);
    // clicked, not toggled: it fires for clicks only, so setChecked in clear_form turns no pages.
    connect(m_handlesStyleBox, &QAbstractButton::clicked, this, &MainWindow::handles_box_clicked);
    connect(m_arrowsStyleBox, &QAbstractButton::clicked, this, &MainWindow::arrows_box_clicked);
    connect(m_thumbnailsStyleBox, &QAbstractButton::clicked, this,
            &MainWindow::thumbnails_box_clicked);

    for (std::size_t i = 0; i < kSlideRows; ++i) {
        const int row = static_cast<int>(i) + 1;
        AddressBox* image = m_imageBoxes[i];
        // textEdited, not textChanged: typing and pasting fetch a preview, while setText from
        // restore or clear does not.
        connect(image, &QLineEdit::textEdited, this, [this, row] { preview_row(row); });
        connect(image, &AddressBox::leftButtonPressed, this,
                [this, image, row] { on_image_box_pressed(image, row); });
    }
    // Every other address box only selects its text on a press; the number boxes get no press
    // handler.
    std::vector<AddressBox*> addressBoxes(m_thumbnailBoxes.begin(), m_thumbnailBoxes.end());
    addressBoxes.insert(addressBoxes.end(), m_linkBoxes.begin(), m_linkBoxes.end());
    addressBoxes.push_back(m_leftArrowBox);
    addressBoxes.push_back(m_rightArrowBox);
    for (AddressBox* box : addressBoxes) {
        connect(box, &AddressBox::leftButtonPressed, this,
                [this, box] { on_address_box_pressed(box); });
    }
}

void MainWindow::prepare_main_window()
{
    const QIcon icon(QStringLiteral(":/images/window_icon.ico"));
    m_titleBar->setIcon(icon);
    setWindowIcon(icon);

    m_shopEditionBox->addItems(
        {QStringLiteral("C店专业版"), QStringLiteral("C店基础版"), QStringLiteral("天猫商城")});
    // Index 1 chooses the second edition, which readForm sends as 2.
    m_shopEditionBox->setCurrentIndex(1);

    m_slideCountBox->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    // Adding items to an empty box chooses the first; the count starts with none chosen.
    m_slideCountBox->setCurrentIndex(-1);

    showPlaceholderPicture();
    ensure_preview_folder(m_programDir);
    // The button still shows the restore caption from buildCommands, so this restores the saved
    // count and rows and turns the caption to save.
    save_or_restore_slides();
}

CarouselForm MainWindow::readForm() const
{
    CarouselForm form;
    // For the editable box currentText is the edit text, typed or chosen, so any typed count
    // reaches the generator as it stands.
    form.slide_count = gbk_from_qstring(m_slideCountBox->currentText());
    form.thumbnails_style = m_thumbnailsStyleBox->isChecked();
    form.handles_style = m_handlesStyleBox->isChecked();
    form.arrows_style = m_arrowsStyleBox->isChecked();
    form.slide_width = gbk_from_qstring(m_slideWidthBox->text());
    form.slide_height = gbk_from_qstring(m_slideHeightBox->text());
    form.gap = gbk_from_qstring(m_gapBox->text());
    form.interval = gbk_from_qstring(m_intervalBox->text());
    form.effects = {m_scrollXRadio->isChecked(), m_scrollYRadio->isChecked(),
                    m_elasticRadio->isChecked(), m_fadeRadio->isChecked(),
                    m_noEffectRadio->isChecked()};
    // Items 0 to 2 become editions 1 to 3.
    form.shop_edition = m_shopEditionBox->currentIndex() + 1;
    for (std::size_t i = 0; i < kSlideRows; ++i) {
        // The row addresses go through the address conversion, so characters GBK lacks are
        // percent-encoded rather than turned into "?" as the plain fields are.
        form.rows[i] = {gbk_address_from_qstring(m_imageBoxes[i]->text()),
                        gbk_address_from_qstring(m_thumbnailBoxes[i]->text()),
                        gbk_address_from_qstring(m_linkBoxes[i]->text())};
    }
    form.navigation_page = m_navigationPages->currentIndex() + 1;
    for (std::size_t i = 0; i < m_handleStyleRadios.size(); ++i) {
        form.handle_styles[i] = m_handleStyleRadios[i]->isChecked();
    }
    form.show_arrows = m_showArrowsBox->isChecked();
    form.arrow_spacing = gbk_from_qstring(m_arrowSpacingBox->text());
    form.left_arrow = gbk_address_from_qstring(m_leftArrowBox->text());
    form.right_arrow = gbk_address_from_qstring(m_rightArrowBox->text());
    form.thumbnail_height = gbk_from_qstring(m_thumbnailHeightBox->text());
    form.thumbnail_border = gbk_from_qstring(m_thumbnailBorderBox->text());
    form.border_colour = m_borderColourPicker->colourValue();
    return form;
}

void MainWindow::generate_carousel()
{
    const CarouselOutcome outcome = carousel::generate_carousel(readForm());
    if (outcome.refused()) {
        show_notice(outcome.notice);
        return;
    }
    // The outcome says whether arrows are shown; the box is set to what the code was generated
    // with.
    m_showArrowsBox->setChecked(outcome.show_arrows);
    const QString code = qstring_from_gbk(outcome.html);
    // The copy is read back straight after, so a clipboard held by another program reports
    // failure.
    m_clipboard->setText(code);
    // Another program can hold the clipboard; only a copy that arrived is reported as done.
    const bool copied = m_clipboard->text() == code;
    show_notice(copied ? success_notice() : copy_failed_notice());
}

void MainWindow::save_or_restore_slides()
{
    // The caption is the mode: the save caption saves, any other caption restores.
    if (m_saveButton->text() == kSaveCaption) {
        save_slides();
    } else {
        restore_slides();
    }
}

void MainWindow::save_slides()
{
    const Text countText = gbk_from_qstring(m_slideCountBox->currentText());
    const double count = read_slide_count(countText);
    // A count that fails the gate brings a notice and saves nothing; the caption stays on save.
    if (!passes_count_gate(count)) {
        show_notice(count_notice());
        return;
    }
    // A larger count saves its text and the six rows there are.
    const int rows = rows_in_use(count);
    std::vector<SavedRow> saved;
    // Only the image box (tag 3*row-2) and the link box (tag 3*row) are saved, thumbnails not: row
    // 2 saves tags 4 and 6.
    for (int row = 1; row <= rows; ++row) {
        saved.push_back({gbk_address_from_qstring(boxByTag(3 * row - 2)->text()),
                         gbk_address_from_qstring(boxByTag(3 * row)->text())});
    }
    // On a failed write the caption stays on save, so the next click tries to save again.
    if (!carousel::save_slides(settings_file(m_programDir), countText, saved)) {
        show_notice(save_failed_notice());
        return;
    }
    // After a save the button offers restore.
    m_saveButton->setText(kRestoreCaption);
}

void MainWindow::restore_slides()
{
    const std::filesystem::path file = settings_file(m_programDir);
    // The saved count text goes into the box as it was written, then is read back from the box as
    // the gate sees it.
    m_slideCountBox->setEditText(qstring_from_gbk(read_saved_count(file)));
    const double count = read_slide_count(gbk_from_qstring(m_slideCountBox->currentText()));
    // A count that fails the gate still lands in the count box but leaves every row untouched.
    if (passes_count_gate(count)) {
        const int rows = rows_in_use(count);
        for (int row = 1; row <= rows; ++row) {
            const SavedRow saved = read_saved_row(file, row);
            // setText emits no textEdited, so restoring fetches no previews.
            boxByTag(3 * row - 2)->setText(qstring_from_gbk(saved.image));
            boxByTag(3 * row)->setText(qstring_from_gbk(saved.link));
        }
    }
    m_saveButton->setText(kSaveCaption);
}

void MainWindow::clear_form()
{
    // Empties every tagged box, row boxes and size boxes alike, through the same numbering as save
    // and restore.
    for (int tag = 1; tag <= kTaggedBoxes; ++tag) {
        boxByTag(tag)->setText(QString());
    }
    showPlaceholderPicture();
    // The count becomes the text "0", not an empty box.
    m_slideCountBox->setEditText(QStringLiteral("0"));
    m_intervalBox->setText(QStringLiteral("5"));
    m_gapBox->setText(QStringLiteral("10"));
    m_scrollXRadio->setChecked(true);
    m_handlesStyleBox->setChecked(true);
    setNavigationPage(1);
    m_handleStyleRadios[0]->setChecked(true);
    m_thumbnailsStyleBox->setChecked(false);
    m_arrowsStyleBox->setChecked(true);
    // Back to restore mode, so the next click on the button brings the saved data back.
    m_saveButton->setText(kRestoreCaption);
}

void MainWindow::handles_box_clicked()
{
    // Handles and thumbnails exclude each other; the arrows style combines with either.
    m_thumbnailsStyleBox->setChecked(false);
    setNavigationPage(1);
}

void MainWindow::arrows_box_clicked()
{
    // Runs after the click has toggled the box, so show-arrows takes its new state.
    m_showArrowsBox->setChecked(m_arrowsStyleBox->isChecked());
    setNavigationPage(2);
}

void MainWindow::thumbnails_box_clicked()
{
    m_handlesStyleBox->setChecked(false);
    setNavigationPage(3);
}

void MainWindow::title_button_clicked(int position)
{
    // Only position 1 opens the menu, at the pointer; any other position does nothing here.
    if (position == 1) {
        m_menu->exec(QCursor::pos());
    }
}

void MainWindow::close_program()
{
    close();
}

void MainWindow::preview_row(int row)
{
    const Text address = gbk_request_address_from_qstring(boxByTag(3 * row - 2)->text());
    // The destructor restores the cursor however the function is left, exceptions included.
    const WaitCursor wait;
    // The download blocks the event loop: the box is drawn now, under the wait cursor, or it
    // would show its old text until the download ends.
    boxByTag(3 * row - 2)->repaint();
    // Blocks the event loop until the download ends or fails.
    const PreviewResult result = carousel::preview_row(m_programDir, row, address, m_fetch);
    // The sizes the preview measured replace whatever the size boxes held.
    m_slideWidthBox->setText(qstring_from_gbk(to_text(result.size.width)));
    m_slideHeightBox->setText(qstring_from_gbk(to_text(result.size.height)));
    // The picture box reads the preview's bytes where they lie and keeps no reference to them.
    m_previewPicture->setPicture(QByteArray::fromRawData(
        result.picture.data(), static_cast<qsizetype>(result.picture.size())));
}

void MainWindow::on_image_box_pressed(AddressBox* box, int row)
{
    // A box whose text converts to the empty text neither selects nor fetches.
    if (compare_texts(gbk_from_qstring(box->text()), Text()) == 0) {
        return;
    }
    // The press signal comes after QLineEdit placed the caret, so this selection is what stays
    // once the click is over.
    select_whole_text(box);
    preview_row(row);
}

void MainWindow::on_address_box_pressed(AddressBox* box)
{
    select_whole_text(box);
}

void MainWindow::select_whole_text(QLineEdit* box)
{
    box->selectAll();
}

void MainWindow::show_notice(const Text& text)
{
    m_presentNotice(this, qstring_from_gbk(text));
}

void MainWindow::showPlaceholderPicture()
{
    m_previewPicture->setPicture(resourceBytes(kPlaceholderPicture));
}

void MainWindow::setNavigationPage(int page)
{
    // Pages 1 to 3 map to stack indexes 0 to 2; the colour picker shows only with page 3.
    m_navigationPages->setCurrentIndex(page - 1);
    m_borderColourPicker->setVisible(page == 3);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    constexpr auto held = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // Escape with Ctrl, Shift or Alt held goes to the base class instead of closing.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & held) == 0) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace carousel
