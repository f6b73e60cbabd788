// The main window "TForm1": its caption, size and place, the menu "Файл",
// its tabs, the status bar of the first tab, and the texts of the save
// dialog the open command offers for a raw dump.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "screens/geometry.h"
#include "screens/session.h"

namespace em5::main_window {

inline constexpr std::string_view kName = "TForm1";
inline constexpr std::string_view kCaption = "Анализ данных регистратора параметров ЭМ-5";
// The caption, then the file whose texts the tabs show and, when the last
// file read was not accepted, that file with its mark: "… — A.bin; не
// принят: B.bin (файл поврежден или изменен)".
std::string WindowTitle(const Session& session);

inline constexpr int kClientWidth = 958;
inline constexpr int kClientHeight = 599;
inline constexpr Point kScreenPosition{392, 119};
// Smaller than this the tabs of fixed geometry would scroll more than they show.
inline constexpr Size kMinimumClientSize{.width = 640, .height = 480};

struct MenuItem {
  std::string_view name;
  std::string_view text;
};

// The menu "Файл", its items top to bottom; "Печать" holds the print
// commands. No item is ever disabled.
inline constexpr MenuItem kFileMenu{"N1", "Файл"};
inline constexpr MenuItem kOpenItem{"N2", "Открыть..."};
// A folder of dumps as the fleet table, in the tab "Парк".
inline constexpr MenuItem kOpenFolderItem{"N10", "Открыть папку..."};
inline constexpr MenuItem kPrintMenu{"N5", "Печать"};
inline constexpr MenuItem kInformationCardItem{"N6", "Информационная карта"};
inline constexpr MenuItem kOperationalReportItem{"N8", "Оперативная информация"};
// The remarks for an inspector, a page to attach to the card.
inline constexpr MenuItem kRemarksItem{"N12", "Замечания по данным регистратора"};
// One document of the reading to file and sign: the card, the reading, the
// resource, the remarks, the overload records and the conclusion.
inline constexpr MenuItem kDossierItem{"N13", "Досье для инспектора"};
inline constexpr MenuItem kSeparatorItem{"N3", "-"};
inline constexpr MenuItem kExitItem{"N7", "Выход"};
// The frame viewer's context menu: the operational report from the frame in column 1.
inline constexpr MenuItem kFrameReportItem{"N9", "Оперативная информация"};
// The menu of a span selected on the tab "График".
inline constexpr std::string_view kSpanMenu = "PopupMenu_Span";
inline constexpr MenuItem kSpanReportItem{"SpanReportItem", "Оперативная информация"};
inline constexpr MenuItem kSpanCsvItem{"SpanCsvItem", "Экспорт в CSV или Excel"};

inline constexpr std::string_view kPageControl = "PageControl1";

struct Tab {
  std::string_view name;
  std::string_view caption;
};

// In the order the tab control shows them; the first is in front at start.
// The last three draw the frames of the ring in time order.
inline constexpr std::array<Tab, 7> kTabs = {{
    {"TabSheet1", "Основная"},
    {"TabSheet2", "Наработка"},
    {"TabSheet3", "Оперативная"},
    {"TabSheet4", "Перегрузки"},
    {"TabSheet5", "График"},
    {"TabSheet6", "Циклы"},
    {"TabSheet7", "Замечания"},
}};
// Where the window turns to a tab: its place in kTabs.
inline constexpr std::size_t kSummaryTabIndex = 0;
inline constexpr std::size_t kFrameViewerTabIndex = 2;
inline constexpr std::size_t kPlotTabIndex = 4;
// After them once a folder is opened: its fleet table.
inline constexpr Tab kFleetTab{"TabSheet8", "Парк"};

// The status bar at the bottom of the first tab; its one panel shows the path
// of the last file confirmed in the open dialog.
inline constexpr std::string_view kStatusBar = "StatusBar1";
inline constexpr Rect kStatusBarPlace{.x = 0, .y = 545, .width = 950, .height = 26};
inline constexpr int kStatusPanelWidth = 100;

// The file dialogs' columns "Тип" of a folder and of a file (" BIN" after
// it for a name ending ".bin"), whatever the system's language.
inline constexpr std::string_view kFolderType = "Папка";
inline constexpr std::string_view kFileType = "Файл";

// The caption of the folder dialog of "Открыть папку...".
inline constexpr std::string_view kFolderDialogCaption = "Открыть папку";

// The save dialog's one filter: description and pattern.
inline constexpr std::string_view kArchiveFilter = "Сохранить как (*.bin)";
// The save dialog's filters for the frames exported as CSV or as an Excel workbook.
inline constexpr std::string_view kCsvFilter = "CSV (*.csv)";
inline constexpr std::string_view kWorkbookFilter = "Книга Excel (*.xlsx)";

// Asked before an archive replaces an existing file: the default archive name
// repeats all day, and a second crane read that day must not silently
// destroy the first crane's archive.
inline std::string ReplaceQuestion(std::string_view fileName) {
  return "Файл «" + std::string(fileName) + "» уже существует.\nЗаменить его?";
}

}  // namespace em5::main_window
