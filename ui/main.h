#pragma once

#include "model/colorvalue.h"
#include "model/sample.h"
#include "model/samplereceiver.h"
#include "model/stateflags.h"
#include "model/style.h"
#include "platform/desktop/services.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/recentfonts.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QCloseEvent;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QStatusBar;
class TForm2;
class TFeatures;
class TFamilyOverview;
class TFontInfo;
class TUnicodeChars;
class TForm3;
class TOKBottomDlg;

namespace ovalith::platform {
class CoverageLoader;
class FeatureCacheLoader;
}

namespace ovalith::ui {
struct FontSheetContent;
class CharacterMap;
class CoverageMenu;
class FilterField;
class LimitedTextEdit;
class Shape;
class StatusNote;
} // namespace ovalith::ui

// The main window: the font list, the sample text box that shows the sample, the controls that
// shape it, the character map and the comparison slot rows. It holds the sample and the ten state
// flags. The settings reader applies a file to it value by value, each shown at once.
class TForm1 : public QMainWindow, private ovalith::SampleReceiver {
    Q_OBJECT

public:
    explicit TForm1(ovalith::platform::Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    const ovalith::Sample& sample() const { return m_sample; }
    const ovalith::StateFlags& flags() const { return m_flags; }

    // The comparison window, the statistics window and the about box, created after this window.
    void setWindows(TForm2* form2, TForm3* form3, TOKBottomDlg* okBottomDlg);

    // Adds the families of font files for this run: each appears in the font list in its sorted
    // place, marked with its file, and the first one is chosen as a click on it would. A file that
    // cannot be opened is named in the error box and changes nothing.
    void openFontFiles(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window's controls; each has its member's name as its object name, by which tests find it.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Savesettings1;
    QAction* Loadsettings1;
    QAction* N1;
    QAction* Quit1;
    QAction* FeaturesAndAxes1;
    QMenu* Help1;
    QAction* Instruction1;
    QAction* N2;
    QAction* About1;
    ovalith::ui::FontList* Fonts;
    ovalith::ui::LimitedTextEdit* Schrift;
    QLabel* Label1;
    QCheckBox* FBoldx;
    QCheckBox* FItalicx;
    QCheckBox* FUnderlinex;
    QCheckBox* FStrikeoutx;
    QPushButton* Textcolor;
    QPushButton* BGColor;
    // The colour picker remembers only the colour last accepted with either button.
    QColor ColorDialog1{Qt::black};
    QLabel* Label6;
    ovalith::ui::CharacterMap* Charset;
    ovalith::ui::LimitedTextEdit* GetChar;
    QPushButton* BCE1;
    QPushButton* BCI1;
    QPushButton* BCE2;
    QPushButton* BCI2;
    QPushButton* BCE3;
    QPushButton* BCI3;
    QPushButton* BCE4;
    QPushButton* BCI4;
    QPushButton* BCE5;
    QPushButton* BCI5;
    QFrame* Panel1;
    QSlider* TrackBar1;
    QSlider* TrackBar2;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label8;
    QLabel* Label7;
    ovalith::ui::Shape* Shape1;
    ovalith::ui::Shape* Shape2;
    ovalith::ui::Shape* Shape3;
    ovalith::ui::Shape* Shape4;
    ovalith::ui::Shape* Shape5;
    QStatusBar* StatusBar1;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button1;
    ovalith::platform::FileDialogSpec OpenDialog1;
    ovalith::platform::FileDialogSpec SaveDialog1;

    void Quit1Click();
    void FormCreate();
    void FontsClick();
    void TextcolorClick();
    void BGColorClick();
    void CharsetSelectCell(int column, int row);
    void TrackBar1Change();
    void TrackBar2Change();
    void FBoldxClick();
    void FItalicxClick();
    void FUnderlinexClick();
    void FStrikeoutxClick();
    void SchriftChange();
    void Button9Click();
    void Button10Click();
    void BCE1Click();
    void BCE2Click();
    void BCE3Click();
    void BCE4Click();
    void BCE5Click();
    void Shape1MouseDown();
    void Shape2MouseDown();
    void Shape3MouseDown();
    void Shape4MouseDown();
    void Shape5MouseDown();
    void Button1Click();
    void BCI1Click();
    void BCI2Click();
    void BCI3Click();
    void BCI4Click();
    void BCI5Click();
    void Savesettings1Click();
    void Loadsettings1Click();
    void Instruction1Click();
    void FormClose();
    void About1Click();
    void CharsetCopy();
    void FontFilterChange();
    void FontInformation1Click();
    void FeaturesAndAxes1Click();

    // The features and axes window follows the sample while it is shown (mainfeatures.cpp).
    void showFeaturesSample();
    void OpenFontFile1Click();
    void ExportSpecimen1Click();
    void PrintSpecimen1Click();
    void InstallFont1Click();
    void RemoveFont1Click();
    void FamilyOverview1Click();
    void UnicodeCharacters1Click();

    // Font files opened for this run, and the information window (mainfontfiles.cpp).
    void addOpenedFamily(const QString& family, const QString& path);
    bool dropFontFiles(QEvent* event);

    // Acting on a font: opening files, installing, removing, exporting and printing a specimen
    // (mainactions.cpp).
    void createActionItems();
    void createActionDialogs();
    void connectActionItems();
    ovalith::ui::FontSheetContent specimenContent() const;
    void writeSpecimenBeside(const std::function<QString()>& write, const QString& doneNote);
    // Installing and removing fonts for the user (mainuserfonts.cpp).
    void createUserFontItems();
    void enableUserFontItems();
    bool isInstalledFamily(const QString& family) const;
    void finishInstall(const QString& family, const QString& error);
    void updateFontCache(const QString& folder, const std::function<void()>& done);
    void markInstalled(const QString& family);

    // Building the window (mainlayout.cpp).
    void createMenus();
    void createControls();
    void createSlotRows();
    void describeControls();
    void createFileDialogs();
    void arrangeTabOrder();
    void connectReactions();
    void createFontFilter();
    void createCoverageFilter();
    void createFeatureFilter();
    void showFeatureCacheProgress();
    // Connects a signal to a reaction; the reaction runs through the error box wrapper.
    template <typename Sender, typename Signal>
    void react(Sender* sender, Signal signal, void (TForm1::*reaction)()) {
        connect(sender, signal, this, [this, reaction] { run(reaction); });
    }
    void reactToMenuItem(QAction* item, void (TForm1::*reaction)());
    void run(void (TForm1::*reaction)());

    // The display steps.
    void showSize(std::int32_t size);
    void showFontName(const std::string& name);
    void selectFontInList(const std::string& name);
    void showSelectedFont(const std::string& name);
    void fillCharacterMap();
    void keepShownFonts();
    QString shownFamily(const std::string& fontName) const;

    // Start-up.
    void startFileDialogsInCurrentDirectory();
    void fillFontList();
    void applyDefaults();

    // Behaviour shared by like controls.
    void styleBoxClick(ovalith::Style style);
    void uncheckStyleBoxes();
    void resetStyle();
    void pickColorFor(void (TForm1::*apply)(ovalith::ColorValue));
    void showCharsetLabel(const std::string& name);
    void watchTextBoxes(QWidget* window);
    bool isMenuShortcut(const QKeyEvent* key) const;

    // The comparison slots (mainslots.cpp).
    void exportSlot(int slot);
    void importSlot(int slot);
    void clearSlot(int slot);
    void markSlot(int slot, bool used);
    ovalith::ui::Shape* slotShape(int slot) const;
    QPushButton* slotImportButton(int slot) const;

    // The sample, each change shown in Schrift at once (mainsample.cpp).
    void applyFontName(const std::string& name) override;
    void applySize(std::int32_t points) override;
    void applyTextColor(ovalith::ColorValue color) override;
    void applyBackgroundColor(ovalith::ColorValue color) override;
    void applyText(const std::string& text) override;
    void applyStyle(ovalith::StyleSet style);
    void showSampleFont();
    void showSampleColors();
    bool showSampleText();
    std::string typedSampleText() const;

    ovalith::platform::Services& m_services;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TOKBottomDlg* OKBottomDlg = nullptr;
    ovalith::Sample m_sample;
    ovalith::StateFlags m_flags;
    bool m_assigningText = false;
    bool m_sampleFontShown = false;
    bool m_activatedBefore = false;
    // The family last chosen in the font list or from a slot: a font name cut to 31 characters is
    // shown in the family it was cut from.
    QString m_pickedFamily;
    // Going back over the last hundred families finds them loaded.
    ovalith::ui::RecentFonts m_recentFonts{112};
    // The field above the font list that narrows it (mainfilter.cpp).
    ovalith::ui::FilterField* FontFilter = nullptr;
    // The selected font in the status bar, and the short notes shown over it.
    ovalith::ui::StatusNote* m_statusNote = nullptr;
    QAction* FontInformation1 = nullptr;
    TFontInfo* m_fontInfo = nullptr;
    TFeatures* m_features = nullptr;
    // The Unicode characters window of the View menu, which follows the family shown.
    QAction* UnicodeCharacters1 = nullptr;
    TUnicodeChars* m_unicodeChars = nullptr;
    void showFamilyInUnicodeWindow();
    // The families opened from font files, each with the files it came from.
    QHash<QString, QStringList> m_openedFamilies;
    // The items that act on a font, between the font information and the separator above Quit.
    QAction* N3 = nullptr;
    QAction* OpenFontFile1 = nullptr;
    QAction* N4 = nullptr;
    QAction* ExportSpecimen1 = nullptr;
    QAction* PrintSpecimen1 = nullptr;
    QAction* InstallFont1 = nullptr;
    QAction* RemoveFont1 = nullptr;
    // Families installed for the user during this run, and whether a copy or a cache update runs.
    QSet<QString> m_installedFamilies;
    bool m_userFontsBusy = false;
    ovalith::platform::FileDialogSpec OpenFontDialog1;
    ovalith::platform::FileDialogSpec ExportDialog1;
    // The View menu and the family overview, made when it is first asked for (mainoverview.cpp).
    QMenu* View1 = nullptr;
    QAction* FamilyOverview1 = nullptr;
    TFamilyOverview* m_overview = nullptr;
    // What the families cover, read when a filter or the overview first needs it, and the menu of
    // the filter's coverage words.
    ovalith::platform::CoverageLoader* m_coverage = nullptr;
    ovalith::ui::CoverageMenu* m_coverageMenu = nullptr;
    // The fonts' features and axes, read when a filter first asks for them (mainfilter.cpp).
    ovalith::platform::FeatureCacheLoader* m_featureCache = nullptr;
};
