/*
 * Builds and runs the skinned main window. The constructor makes the body (borders, bottom strip,
 * notebook), then the header controls, then the seven pages, and places every child by absolute
 * geometry in layoutChildren, which resizeEvent repeats. Other modules fill pages through
 * installPage, addPageHeaderButton and setPageHeaderLabel, each of which looks the page up by name
 * in the hashes that buildPages fills. One event filter serves two groups: the header pictures
 * (dragging the window, double-click maximizing) and the text links (hover colour, click).
 * Start-up steps are kept in an ordered map and run once, queued from the first showEvent.
 */
#include "app/FormMain.h"

#include "store/DesktopOpener.h"
#include "store/InternetShortcut.h"
#include "widgets/AdvButton.h"
#include "widgets/ContentPage.h"
#include "widgets/FormImageContainer.h"
#include "widgets/GraphicButton.h"

#include <QBoxLayout>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>

namespace {
// Navy is the text colour and PageColor the background that buildBody gives the notebook.
constexpr QColor Navy(0x00, 0x00, 0x80);
constexpr QColor PageColor(0xe9, 0xf0, 0xfb);

// Gap between section tabs, and margins of the header's controls.
constexpr int TabGap = 2;
constexpr int WindowButtonGap = 2;
constexpr int HeaderMargin = 6;
constexpr int LinkGap = 16;

// One section tab: the button's object name, its caption, the page it opens, and whether it starts
// visible.
struct SectionInfo
{
    const char* button;
    const char* caption;
    const char* page;
    bool visible;
};

// Visible buttons first, left to right; then the two hidden ones.
constexpr SectionInfo Sections[] = {
    {"BtnDailyIntake", "Daily Intake", "DailyIntake", true},
    {"BtnReport", "Reports", "Reports", true},
    {"BtnRecipes", "Recipes", "Recipes", true},
    {"BtnFoods", "Foods", "Foods", true},
    {"BtnPersonalInfo", "Personal Info", "PersonalInfo", true},
    {"BtnDailyActivities", "Daily Activities", "DailyActivities", false},
    {"BtnActivityList", "Activity List", "ActivityList", false},
};

// One header text link. linkClicked dispatches on the name, so a name with no branch there shows a
// link that does nothing.
struct LinkInfo
{
    const char* name;
    const char* caption;
};

// The order here is the left-to-right header order. layoutChildren places the links starting from
// the last one, so Help ends up nearest the window buttons.
constexpr LinkInfo Links[] = {
    {"btnBackups", "Backups"}, {"btnPreference", "Preference"}, {"btnmailinglist", "Mailing List"},
    {"btnForum", "Forum"},     {"btnHomePage", "Home Page"},    {"btnHelp", "Help"},
};

// Scaled contents stretch the picture to whatever geometry layoutChildren gives. For example, the
// centre header piece spans all the width between the left and right pieces.
QLabel* pictureLabel(QWidget* parent, const char* name, const QPixmap& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}
} // namespace

// The window is frameless and has no system title bar, so moving and maximizing come only from
// headerEvent and the window buttons.
TFormMain::TFormMain(const TFormImageContainer& images, DesktopOpener& opener,
                     const QString& sharedDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_images(images), m_opener(opener),
      m_sharedDir(sharedDir), m_linkColor(0x84, 0xD1, 0xFB), m_linkHoverColor(0xD6, 0xF0, 0xFE)
{
    setObjectName("FormMain");
    setWindowTitle(QLatin1String(Caption));
    resize(ClientWidth, ClientHeight);
    // The pages are laid out for this size: smaller, labels are cut and tabs run into the logo.
    setMinimumSize(ClientWidth, ClientHeight);
    // Centres the window on the primary screen's available area. With no screen, the window keeps
    // the position Qt gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));

    // The body is built first, so the header widgets created afterwards stack above the notebook.
    // layoutChildren also raises the controls explicitly.
    buildBody();
    buildHeader();
    buildPages();
    // This must come after all three build steps, because it reads the widths and heights of the
    // links, buttons and tabs they create.
    layoutChildren();

    // Number 1 sorts before the steps other modules add with higher numbers, so the starting page
    // is pressed and shown before they run.
    addStartupStep(1, [this] { showPage("DailyIntake"); });
    addStartupStep(4, [this] {
        for (QLabel* link : m_links)
            setLinkColor(link, m_linkColor);
    });
}

// buildPages adds the pages to the notebook in this order, and its titles list is index-aligned
// with it.
QStringList TFormMain::pageNames()
{
    return {"DailyIntake", "DailyActivities", "Reports",     "Recipes",
            "Foods",       "ActivityList",    "PersonalInfo"};
}

void TFormMain::buildHeader()
{
    // The filter on the three header pieces lets headerEvent turn a press and drag on them into a
    // window move.
    m_headerLeft = pictureLabel(this, "ImgHeaderLeft", m_images.picture("ImgHeaderLeft"));
    m_headerCenter = pictureLabel(this, "ImgHeaderCenter", m_images.picture("ImgHeaderCenter"));
    m_headerRight = pictureLabel(this, "ImgHeaderRight", m_images.picture("ImgHeaderRight"));
    for (QLabel* header : {m_headerLeft, m_headerCenter, m_headerRight})
        header->installEventFilter(this);

    m_version = new QLabel(QLatin1String(Version), this);
    m_version->setObjectName("lblVersion");
    QFont versionFont = m_version->font();
    versionFont.setPixelSize(11);
    versionFont.setBold(true);
    m_version->setFont(versionFont);
    // Navy on a light badge, so it reads on the dark header.
    m_version->setStyleSheet("QLabel { color: #000080; background: #d6e6ff;"
                             " border: 1px solid #7fa8e8; border-radius: 7px; padding: 0 5px; }");
    m_version->adjustSize();

    QFont linkFont = font();
    linkFont.setPixelSize(12);
    linkFont.setUnderline(true);
    for (const LinkInfo& info : Links) {
        auto* link = new QLabel(QLatin1String(info.caption), this);
        link->setObjectName(QLatin1String(info.name));
        link->setFont(linkFont);
        link->setCursor(Qt::PointingHandCursor);
        // Links are designed in the hover colour; the start-up steps give them the rest colour.
        setLinkColor(link, m_linkHoverColor);
        link->adjustSize();
        link->installEventFilter(this);
        m_links.push_back(link);
    }

    // Each window button takes three pictures from one base name. For example, "ImgMin" gives
    // "ImgMinNormal", "ImgMinDown" and "ImgMinOver".
    auto windowButton = [this](const char* name, const char* picture) {
        auto* button = new TGraphicButton(this);
        button->setObjectName(QLatin1String(name));
        const QString base = QLatin1String(picture);
        button->setPictures(&m_images.picture(base + "Normal"), &m_images.picture(base + "Down"),
                            &m_images.picture(base + "Over"));
        return button;
    };
    m_buttonMinimized = windowButton("ButtonMinimized", "ImgMin");
    m_buttonMaximized = windowButton("ButtonMaximized", "ImgMax");
    m_buttonExit = windowButton("ButtonExit", "ImgExit");
    m_buttonMinimized->setToolTip(tr("Minimize"));
    m_buttonMaximized->setToolTip(tr("Maximize / Restore"));
    m_buttonExit->setToolTip(tr("Exit"));
    connect(m_buttonMinimized, &TGraphicButton::clicked, this, &QWidget::showMinimized);
    connect(m_buttonMaximized, &TGraphicButton::clicked, this, &TFormMain::toggleMaximized);
    connect(m_buttonExit, &TGraphicButton::clicked, this, &QWidget::close);

    QFont tabFont = font();
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    QFont tabFontOver = font();
    tabFontOver.setPixelSize(12);
    for (const SectionInfo& info : Sections) {
        auto* button = new TAdvButton(this);
        button->setObjectName(QLatin1String(info.button));
        button->setGroupIndex(1);
        button->setCaption(QLatin1String(info.caption));
        button->setFont(tabFont);
        button->setFontColor(Qt::white);
        button->setFontOver(tabFontOver, QColor(0xC0, 0xC0, 0xC0));
        button->setImage(&m_images.picture("btnTabUp"));
        button->setImageDown(&m_images.picture("btnTabDown"));
        button->setVisible(info.visible);
        const QString page = QLatin1String(info.page);
        // The page name is captured by value, so each tab opens its own page even after the loop
        // variable is gone.
        connect(button, &TAdvButton::clicked, this, [this, page] { sectionClicked(page); });
        m_sections.push_back(button);
        // The hash is keyed by page name, not button name. For example, "Reports" maps to
        // BtnReport; showPage and sectionButton depend on this.
        m_sectionByPage.insert(page, button);
    }
}

void TFormMain::buildBody()
{
    m_borderLeft = pictureLabel(this, "ImgBorderLeft", m_images.picture("ImgBorderLeft"));
    m_borderRight = pictureLabel(this, "ImgBorderRight", m_images.picture("ImgBorderRight"));
    m_bottom = pictureLabel(this, "ImgBottom", m_images.picture("ImgBottom"));

    // The notebook fills the body. Its palette, together with auto-fill, paints the page colour
    // behind any content that does not paint itself.
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName("NoteBookPages");
    QPalette palette = m_notebook->palette();
    palette.setColor(QPalette::Window, PageColor);
    palette.setColor(QPalette::WindowText, Navy);
    m_notebook->setPalette(palette);
    m_notebook->setAutoFillBackground(true);
}

void TFormMain::buildPages()
{
    // Index-aligned with pageNames(): only DailyActivities and ActivityList get a title label.
    const QStringList titles = {QString(), "Daily Activities", QString(), QString(),
                                QString(), "Activity List",    QString()};
    const QStringList names = pageNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // Created without a parent; addWidget on the notebook reparents it.
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(0);

        // The strip layout holds the buttons row at item 0 and then a stretch. addPageHeaderButton
        // relies on item 0, and setPageHeaderLabel appends after the stretch, so labels sit at the
        // right.
        auto* strip = new QWidget(page);
        strip->setObjectName("PageHeader" + name);
        strip->setFixedHeight(PageHeaderHeight);
        QPalette stripPalette = strip->palette();
        stripPalette.setBrush(QPalette::Window, QBrush(m_images.picture("ImgPageHeader")));
        stripPalette.setColor(QPalette::WindowText, Qt::white);
        strip->setPalette(stripPalette);
        strip->setAutoFillBackground(true);
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(6, 2, 10, 2);
        stripLayout->setSpacing(4);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(4);
        stripLayout->addLayout(buttons);
        stripLayout->addStretch(1);
        pageLayout->addWidget(strip);

        if (!titles[i].isEmpty()) {
            auto* title = new QLabel(titles[i], page);
            title->setObjectName("Label" + name + "Title");
            QFont titleFont = title->font();
            titleFont.setPixelSize(20);
            titleFont.setBold(true);
            title->setFont(titleFont);
            title->setContentsMargins(16, 14, 16, 14);
            pageLayout->addWidget(title);
        }
        // This trailing stretch keeps the strip (and the title) at the top of an empty page.
        // installPage removes it the first time content is installed.
        pageLayout->addStretch(1);

        m_notebook->addWidget(page);
        m_pages.insert(name, page);
        m_strips.insert(name, strip);
    }
}

QWidget* TFormMain::page(const QString& name) const
{
    // An unknown name gives a null pointer, the default value of QHash::value.
    return m_pages.value(name);
}

QWidget* TFormMain::pageHeaderStrip(const QString& name) const
{
    return m_strips.value(name);
}

QString TFormMain::currentPageName() const
{
    QWidget* current = m_notebook->currentWidget();
    return current ? current->objectName() : QString();
}

void TFormMain::installPage(const QString& name, QWidget* content)
{
    QWidget* page = m_pages.value(name);
    // An unknown page name or a null content leaves everything unchanged.
    if (!page || !content)
        return;
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    // A second install on the same page removes and deletes the earlier content, so callers must
    // not keep pointers to it.
    if (QWidget* previous = m_contents.value(name)) {
        pageLayout->removeWidget(previous);
        delete previous;
    } else {
        // Drop the trailing stretch that kept the empty page's strip at the top.
        QLayoutItem* last = pageLayout->itemAt(pageLayout->count() - 1);
        if (last && last->spacerItem())
            delete pageLayout->takeAt(pageLayout->count() - 1);
    }
    // Stretch factor 1 gives the content all the page height below the strip and title.
    content->setParent(page);
    pageLayout->addWidget(content, 1);
    content->show();
    // Applies the new geometry now, so the content has its size before the next event loop pass.
    pageLayout->activate();
    m_contents.insert(name, content);
}

void TFormMain::addPageHeaderButton(const QString& name, QWidget* button)
{
    QWidget* strip = m_strips.value(name);
    if (!strip || !button)
        return;
    // Item 0 of the strip's layout is the buttons row built in buildPages. Each call appends, so
    // buttons appear left to right in call order.
    auto* buttons = static_cast<QHBoxLayout*>(strip->layout()->itemAt(0)->layout());
    button->setParent(strip);
    buttons->addWidget(button);
    button->show();
}

void TFormMain::setPageHeaderLabel(const QString& name, QLabel* label)
{
    QWidget* strip = m_strips.value(name);
    if (!strip || !label)
        return;
    label->setParent(strip);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Appended after the strip's stretch, so the label sits against the right margin.
    static_cast<QHBoxLayout*>(strip->layout())->addWidget(label);
    label->show();
}

TAdvButton* TFormMain::sectionButton(const QString& pageName) const
{
    return m_sectionByPage.value(pageName);
}

void TFormMain::showPage(const QString& name)
{
    QWidget* target = m_pages.value(name);
    if (!target)
        return;
    if (TAdvButton* button = m_sectionByPage.value(name))
        button->setDown(true);
    m_notebook->setCurrentWidget(target);
}

void TFormMain::sectionClicked(const QString& name)
{
    // The page switch happens even when the content is missing or is not a TContentPage; in that
    // case only the pageShown() call is skipped.
    auto* coming = qobject_cast<TContentPage*>(m_contents.value(name));
    emit pageAboutToShow(name);
    // pageHidden goes to every installed content page except the coming one, including pages that
    // were not visible. Clicking the current tab again still sends both signals and calls
    // pageShown on that page again.
    for (QWidget* content : std::as_const(m_contents))
        if (auto* page = qobject_cast<TContentPage*>(content); page && page != coming)
            page->pageHidden();
    if (QWidget* target = m_pages.value(name))
        m_notebook->setCurrentWidget(target);
    emit pageShown(name);
    if (coming)
        coming->pageShown();
}

void TFormMain::addStartupStep(int number, std::function<void()> step)
{
    // std::map keeps the numbers sorted, so steps run in ascending number whatever order they were
    // added in. A vector keeps the order within one number.
    m_startupSteps[number].push_back(std::move(step));
}

void TFormMain::runStartupSteps()
{
    if (m_startupRun)
        return;
    // The flag is set before any step runs, so a step that calls runStartupSteps again returns at
    // once instead of running everything twice.
    m_startupRun = true;
    for (const auto& [number, steps] : m_startupSteps)
        for (const auto& step : steps)
            step();
}

void TFormMain::toggleMaximized()
{
    const Qt::WindowStates other = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    // Any of the three states returns the window to normal. Only the plain normal state goes to
    // maximized.
    if (windowState() & other)
        showNormal();
    else
        showMaximized();
}

void TFormMain::setLinkColor(QLabel* link, const QColor& color)
{
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, color);
    link->setPalette(palette);
}

void TFormMain::linkClicked(QLabel* link)
{
    const QString name = link->objectName();
    // The shortcut files and the help page are looked up in the shared folder passed to the
    // constructor.
    const QDir dir(m_sharedDir);
    if (name == QLatin1String("btnPreference"))
        emit preferenceRequested();
    else if (name == QLatin1String("btnBackups"))
        emit backupsRequested();
    else if (name == QLatin1String("btnmailinglist"))
        m_opener.open(InternetShortcut::target(dir.filePath("Mailing List.url")));
    else if (name == QLatin1String("btnForum"))
        m_opener.open(InternetShortcut::target(dir.filePath("Forum.url")));
    else if (name == QLatin1String("btnHomePage"))
        m_opener.open(InternetShortcut::target(dir.filePath("Home Page.url")));
    else if (name == QLatin1String("btnHelp"))
        m_opener.open(dir.filePath("help/help.htm"));
}

bool TFormMain::linkEvent(QLabel* link, QEvent* event)
{
    // Enter and Leave return false so the label still receives them. A press is consumed, and the
    // click acts on release only if the cursor is still inside the label, so pressing and moving
    // off cancels it.
    switch (event->type()) {
    case QEvent::Enter:
        setLinkColor(link, m_linkHoverColor);
        return false;
    case QEvent::Leave:
        setLinkColor(link, m_linkColor);
        return false;
    case QEvent::MouseButtonPress:
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint()))
            linkClicked(link);
        return true;
    }
    default:
        return false;
    }
}

bool TFormMain::headerEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press point is stored in the coordinates of the header picture that received it.
        m_dragStart = static_cast<QMouseEvent*>(event)->position();
        m_dragging = true;
        return true;
    case QEvent::MouseMove:
        // A maximized window is not moved, but its move events are still consumed.
        if (m_dragging && !isMaximized()) {
            // The stored point stays: the window follows the mouse, which keeps its place on the
            // header.
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            // Worked example: pressed at (100, 10), a move event at (130, 15) shifts the window by
            // (30, 5). The cursor is then back at about (100, 10) on the header.
            move(x() + static_cast<int>(at.x() - m_dragStart.x()),
                 y() + static_cast<int>(at.y() - m_dragStart.y()));
        }
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        toggleMaximized();
        return true;
    default:
        return false;
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_headerLeft || watched == m_headerCenter || watched == m_headerRight)
        return headerEvent(event) || QWidget::eventFilter(watched, event);
    for (QLabel* link : m_links)
        if (watched == link)
            return linkEvent(link, event) || QWidget::eventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

void TFormMain::layoutChildren()
{
    // All positions come from the current size, so layoutChildren can run again on any resize.
    const int w = width(), h = height();
    const int leftWidth = m_images.picture("ImgHeaderLeft").width();
    const int rightWidth = m_images.picture("ImgHeaderRight").width();
    m_headerLeft->setGeometry(0, 0, leftWidth, HeaderHeight);
    m_headerRight->setGeometry(w - rightWidth, 0, rightWidth, HeaderHeight);
    // qMax keeps the width from going negative if the window is ever narrower than the two end
    // pieces.
    m_headerCenter->setGeometry(leftWidth, 0, qMax(0, w - leftWidth - rightWidth), HeaderHeight);

    // At the designed size this gives 556 - 74 - 18 = 464 pixels of body height.
    const int bodyHeight = qMax(0, h - HeaderHeight - BottomHeight);
    m_borderLeft->setGeometry(0, HeaderHeight, LeftBorderWidth, bodyHeight);
    m_borderRight->setGeometry(w - RightBorderWidth, HeaderHeight, RightBorderWidth, bodyHeight);
    m_bottom->setGeometry(0, h - BottomHeight, w, BottomHeight);
    // At the designed width the notebook is 782 - 20 - 22 = 740 pixels wide.
    m_notebook->setGeometry(LeftBorderWidth, HeaderHeight,
                            qMax(0, w - LeftBorderWidth - RightBorderWidth), bodyHeight);

    m_version->move(196, 26);

    // Window buttons at the top right corner.
    int x = w - HeaderMargin;
    // Placed right to left, so Exit is rightmost with Maximized and then Minimized to its left,
    // each separated by WindowButtonGap.
    for (TGraphicButton* button : {m_buttonExit, m_buttonMaximized, m_buttonMinimized}) {
        x -= button->width();
        button->move(x, HeaderMargin);
        x -= WindowButtonGap;
    }
    // Links to their left, on the same line.
    x -= 14;
    for (auto it = m_links.rbegin(); it != m_links.rend(); ++it) {
        QLabel* link = *it;
        x -= link->width();
        // Each link is centred vertically on the height of the exit button.
        link->move(x, HeaderMargin + (m_buttonExit->height() - link->height()) / 2);
        x -= LinkGap;
    }
    // Section tabs along the bottom of the header, anchored to the right.
    x = w - RightBorderWidth;
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        TAdvButton* tab = *it;
        // Hidden tabs are skipped here so they leave no gap between visible ones.
        if (tab->isHidden())
            continue;
        x -= tab->width();
        tab->move(x, HeaderHeight - tab->height());
        x -= TabGap;
    }
    // The hidden tabs keep a place left of the visible ones, should they ever be shown.
    for (TAdvButton* tab : m_sections)
        if (tab->isHidden())
            tab->move(x - tab->width(), HeaderHeight - tab->height());
    // Raising these keeps them painted over the header pictures. Tabs are raised last, so they
    // stay on top wherever they overlap links or buttons.
    for (QWidget* front : std::initializer_list<QWidget*>{m_version, m_buttonMinimized,
                                                          m_buttonMaximized, m_buttonExit})
        front->raise();
    for (QLabel* link : m_links)
        link->raise();
    for (TAdvButton* tab : m_sections)
        tab->raise();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize, including maximize and restore, re-runs the absolute placement.
    layoutChildren();
}

void TFormMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_startupQueued keeps repeated shows before the queued call runs from queueing it twice. The
    // queued connection lets the show finish and the event loop return before any step runs.
    if (!m_startupRun && !m_startupQueued) {
        m_startupQueued = true;
        QMetaObject::invokeMethod(this, &TFormMain::runStartupSteps, Qt::QueuedConnection);
    }
}
