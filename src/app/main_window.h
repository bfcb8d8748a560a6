// The program's one window: its controls at their places and defaults, and the handlers of
// the user's actions on them. Handlers keep no copy of the form: they read a control when
// they need its value and write it when they change it, and they are connected to user
// actions only (textEdited, clicked), so that a write from code sets off no handler.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "generator/carousel.h"
#include "preview/fetch.h"
#include "preview/preview_files.h"
#include "text/text.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace carousel {

class AddressBox;
class CheckBox;
class Clipboard;
class ColourPicker;
class PictureBox;
class SpacedCheckBox;
class SpacedLabel;
class TitleBar;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Shows a notice text to the user; the window's own one is present_notice.
    using NoticePresenter = std::function<void(QWidget* parent, const QString& text)>;

    static constexpr int kWidth = 750;
    static constexpr int kHeight = 660;
    static constexpr int kTaggedBoxes = 20;

    // Builds the window for the program living in `programDir` (config.ini and images/ lie
    // there), previewing addresses with `fetch`, and runs the start-up: the lists, the
    // placeholder picture, the images folder and the restore of the saved slides.
    explicit MainWindow(std::filesystem::path programDir, Fetcher fetch = fetch_address_bytes,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The slide box (tags 1 to 18: 3i-2, 3i-1, 3i for row i) or size box (19 width, 20
    // height) with `tag`; nullptr for any other number.
    QLineEdit* boxByTag(int tag) const;

    // Replaces how notices are shown; every notice of the window goes through it.
    void setNoticePresenter(NoticePresenter presenter);

    // Replaces the clipboard the generated code goes to.
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitleBar();
    void buildSlideRows();
    void buildSettings();
    void buildNavigationPages();
    void buildCommands();
    void connectHandlers();
    void keepEditBoxesToOneLine();
    void setReadingTabOrder();
    void nameControlsForScreenReaders();
    void applyLook();

    void prepare_main_window();

    // Handlers of the user's actions, and the start-up.
    void generate_carousel();
    void save_or_restore_slides();
    void save_slides();
    void restore_slides();
    void clear_form();
    void handles_box_clicked();
    void arrows_box_clicked();
    void thumbnails_box_clicked();
    void title_button_clicked(int position);
    void close_program();
    void preview_row(int row);
    void on_image_box_pressed(AddressBox* box, int row);
    void on_address_box_pressed(AddressBox* box);
    void select_whole_text(QLineEdit* box);
    void show_notice(const Text& text);

    CarouselForm readForm() const;
    void showPlaceholderPicture();
    // Shows navigation page 1, 2 or 3; the colour picker shows only with page 3.
    void setNavigationPage(int page);

    const std::filesystem::path m_programDir;
    const Fetcher m_fetch;
    NoticePresenter m_presentNotice;
    std::unique_ptr<Clipboard> m_clipboard;

    // Tags 1 to 20, at index tag - 1.
    std::array<QLineEdit*, kTaggedBoxes> m_taggedBoxes{};

    TitleBar* m_titleBar = nullptr;                // 窗口EX1
    QMenu* m_menu = nullptr;                       // 菜单
    PictureBox* m_previewPicture = nullptr;        // 图片框EX1
    QGroupBox* m_slidesGroup = nullptr;            // 分组框EX1
    QGroupBox* m_settingsGroup = nullptr;          // 分组框EX2
    std::array<AddressBox*, 6> m_imageBoxes{};     // 编辑框EX01_1 .. 编辑框EX06_1
    std::array<AddressBox*, 6> m_thumbnailBoxes{}; // 编辑框EX01_2 .. 编辑框EX06_2
    std::array<AddressBox*, 6> m_linkBoxes{};      // 编辑框EX01_3 .. 编辑框EX06_3

    QComboBox* m_shopEditionBox = nullptr;       // 组合框EX_店铺版本
    SpacedLabel* m_sizeLabel = nullptr;          // 标签EX_尺寸1
    QLineEdit* m_slideWidthBox = nullptr;        // 编辑框EX_轮播图宽度
    QLineEdit* m_slideHeightBox = nullptr;       // 编辑框EX_轮播图高度
    SpacedLabel* m_intervalLabel = nullptr;      // 标签EX_间隔时间
    QLineEdit* m_intervalBox = nullptr;          // 编辑框EX_轮播时间
    SpacedLabel* m_slideCountLabel = nullptr;    // 标签EX_轮播张数
    QComboBox* m_slideCountBox = nullptr;        // 组合框EX_轮播张数
    QRadioButton* m_scrollXRadio = nullptr;      // 单选框EX_左右轮播
    QRadioButton* m_scrollYRadio = nullptr;      // 单选框EX_上下轮播
    QRadioButton* m_elasticRadio = nullptr;      // 单选框EX_抖动进出
    QRadioButton* m_fadeRadio = nullptr;         // 单选框EX_渐变切换
    QRadioButton* m_noEffectRadio = nullptr;     // 单选框EX_无特效
    CheckBox* m_handlesStyleBox = nullptr;       // 选择框EX_控制柄式
    CheckBox* m_arrowsStyleBox = nullptr;        // 选择框EX_左右箭头式
    CheckBox* m_thumbnailsStyleBox = nullptr;    // 选择框EX_缩略图式
    SpacedLabel* m_gapLabel = nullptr;           // 标签EX_模板间隙
    QLineEdit* m_gapBox = nullptr;               // 编辑框EX_间隙
    QStackedWidget* m_navigationPages = nullptr; // 选择夹EX1

    std::array<QRadioButton*, 6> m_handleStyleRadios{}; // 单选框EX_样式1 .. 单选框EX_样式6
    std::array<PictureBox*, 6> m_handleSamples{};       // 图片框EX2 .. 图片框EX7
    SpacedCheckBox* m_showArrowsBox = nullptr;          // 选择框EX_显示箭头
    QLineEdit* m_arrowSpacingBox = nullptr;             // 编辑框EX_箭头间距
    AddressBox* m_leftArrowBox = nullptr;               // 编辑框EX_左箭头
    AddressBox* m_rightArrowBox = nullptr;              // 编辑框EX_右箭头
    SpacedLabel* m_thumbnailLabel = nullptr;            // 标签EX_缩略图
    QLineEdit* m_thumbnailHeightBox = nullptr;          // 编辑框EX_缩略图高
    QLineEdit* m_thumbnailBorderBox = nullptr;          // 编辑框EX_缩略图边宽
    ColourPicker* m_borderColourPicker = nullptr;       // 颜色选择器1

    QPushButton* m_clearButton = nullptr;    // 按钮EX_清空数据
    QPushButton* m_saveButton = nullptr;     // 按钮EX_保存数据
    QPushButton* m_generateButton = nullptr; // 按钮EX_生成代码
};

} // namespace carousel
