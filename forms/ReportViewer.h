#pragma once
// The page viewer of the report engine's "Screen" device: shows one page of a report at a time
// on a grey background, at a zoom setting, with scroll bars when the page does not fit.
#include <QScrollArea>

namespace platform::report {
class Report;
}

namespace forms {

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);

    // The report whose pages are shown; the caller owns it. No pages show before PrintToDevices.
    void SetReport(platform::report::Report* report);
    platform::report::Report* Report() const { return report_; }
    // Lays the report's pages out for the screen and shows the first one.
    void PrintToDevices();
    // Prints the report on the printer (through its print dialog), then returns it to the screen.
    void Print();

    int PageCount() const { return pageCount_; }
    int AbsolutePageNo() const { return pageNo_; }
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Shows page `page`; numbers outside 1..PageCount show the nearest page.
    void GotoPage(int page);

    Zoom ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(Zoom setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Shows the page at `percent` of its printed size (and switches to the Percentage setting).
    void SetZoomPercentage(int percent);
    // Screen pixels per millimetre of the page at the current zoom.
    double PixelsPerMm() const;

    QString Status() const { return status_; }

Q_SIGNALS:
    void PageChange();
    void StatusChange();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class PageCanvas;
    void printOn(const QString& device);
    void showPage(int page);
    void relayout();

    platform::report::Report* report_ = nullptr;
    PageCanvas* canvas_;
    int pageCount_ = 0;
    int pageNo_ = 1;
    Zoom zoomSetting_ = Zoom::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
};

}  // namespace forms
