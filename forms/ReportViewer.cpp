/*
 * Shows one page of a report at a time inside a scroll area. PrintToDevices prints the report to
 * the "Screen" device and takes its page count; the canvas then paints the current page at the
 * scale PixelsPerMm derives from the zoom setting. Page moves end in showPage, which repaints and
 * signals, while report and zoom changes end in relayout, which resizes the canvas. The report is
 * used through a plain pointer and not deleted here, so it must stay valid while set.
 */
#include "forms/ReportViewer.h"

#include "platform/app/Application.h"
#include "platform/report/Report.h"

#include <QPainter>
#include <QScrollBar>
#include <exception>

namespace forms {
namespace {

constexpr int kDeadSpace = 30;  // pixels of background around the page

}  // namespace

// The page on its background, sized for the current zoom.
class ReportViewer::PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer* viewer) : QWidget(viewer), viewer_(viewer) {}

protected:
    void paintEvent(QPaintEvent*) override {
        platform::report::Report* report = viewer_->Report();
        // Until PrintToDevices has produced pages, only the background shows.
        if (!report || viewer_->PageCount() == 0) return;
        QPainter painter(this);
        const QRect page(kDeadSpace, kDeadSpace, width() - 2 * kDeadSpace, height() - 2 * kDeadSpace);
        painter.fillRect(page, palette().color(QPalette::Base));
        painter.setClipRect(page);
        painter.translate(page.topLeft());
        try {
            // The viewer counts pages from 1, paintPage from 0.
            report->paintPage(viewer_->AbsolutePageNo() - 1, painter, viewer_->PixelsPerMm());
        } catch (...) {
            // A message shown while this painter is open would paint in its nested loop and leave
            // the painter's saved states unbalanced: the error is told once painting is over.
            QMetaObject::invokeMethod(
                viewer_, platform::guarded(viewer_, [error = std::current_exception()] { std::rethrow_exception(error); }),
                Qt::QueuedConnection);
        }
    }

private:
    ReportViewer* viewer_;
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this)) {
    setObjectName(QStringLiteral("ppViewer1"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setWidget(canvas_);
    relayout();
}

// A page count of 0 blocks painting and page moves until the next PrintToDevices. Null is
// accepted: the canvas then takes the size of a 210 x 297 mm page.
void ReportViewer::SetReport(platform::report::Report* report) {
    report_ = report;
    pageCount_ = 0;
    pageNo_ = 1;
    relayout();
}

void ReportViewer::PrintToDevices() {
    if (!report_) return;
    printOn(QStringLiteral("Screen"));
    pageCount_ = report_->pageCount();
    // Called directly because GotoPage does nothing at 0 pages; this way the signals go out for an
    // empty report too.
    showPage(1);
}

void ReportViewer::Print() {
    if (report_) printOn(QStringLiteral("Printer"));
}

// Prints the report on `device`; the report keeps the device its owner gave it.
void ReportViewer::printOn(const QString& device) {
    // Restoring in a destructor also covers an exception thrown by print().
    struct DeviceRestorer {
        platform::report::Report* report;
        QString device;
        ~DeviceRestorer() { report->setDeviceType(device); }
    } restorer{report_, report_->deviceType()};
    report_->setDeviceType(device);
    report_->print();
}

void ReportViewer::FirstPage() { GotoPage(1); }
void ReportViewer::PriorPage() { GotoPage(pageNo_ - 1); }
void ReportViewer::NextPage() { GotoPage(pageNo_ + 1); }
void ReportViewer::LastPage() { GotoPage(pageCount_); }

void ReportViewer::GotoPage(int page) {
    // Clamping lets callers step past the ends: on page 5 of 5, NextPage asks for 6 and gets 5.
    if (pageCount_ > 0) showPage(qBound(1, page, pageCount_));
}

void ReportViewer::showPage(int page) {
    // Page number and status text are set before the signals, so listeners read the new values.
    pageNo_ = page;
    canvas_->update();
    status_ = tr("Página %1 de %2").arg(pageNo_).arg(pageCount_);
    Q_EMIT StatusChange();
    Q_EMIT PageChange();
}

void ReportViewer::SetZoomSetting(Zoom setting) {
    zoomSetting_ = setting;
    relayout();
}

void ReportViewer::SetZoomPercentage(int percent) {
    zoomSetting_ = Zoom::Percentage;
    zoomPercentage_ = percent;
    relayout();
}

double ReportViewer::PixelsPerMm() const {
    const QSizeF page = report_ ? report_->pageSizeMm() : QSizeF(210, 297);
    // maximumViewportSize leaves scroll bars out of account, so the scale does not change with
    // their appearing. With 840 x 600 pixels of room and a 210 x 297 mm page, WholePage gives
    // min(4, 2.02) = 2.02.
    const QSize room = maximumViewportSize() - QSize(2 * kDeadSpace, 2 * kDeadSpace);
    switch (zoomSetting_) {
        case Zoom::PageWidth: {
            const double ppm = room.width() / page.width();
            // A page taller than the window brings the vertical scroll bar, which takes width.
            if (page.height() * ppm <= room.height()) return ppm;
            return (room.width() - verticalScrollBar()->sizeHint().width()) / page.width();
        }
        case Zoom::WholePage:
            return std::min(room.width() / page.width(), room.height() / page.height());
        case Zoom::Percentage:
            break;
    }
    // At 100 percent and 96 dpi this is 3.78 pixels per mm, making a 210 mm page 793 pixels wide.
    return zoomPercentage_ / 100.0 * logicalDpiX() / 25.4;
}

void ReportViewer::relayout() {
    const QSizeF page = report_ ? report_->pageSizeMm() : QSizeF(210, 297);
    // A window smaller than the dead space makes the room negative; the floor keeps the canvas
    // size positive.
    const double ppm = std::max(PixelsPerMm(), 0.1);
    canvas_->resize(int(page.width() * ppm) + 2 * kDeadSpace, int(page.height() * ppm) + 2 * kDeadSpace);
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    // A fixed percentage does not depend on the window's size, so only the fitting zooms are
    // worked out again.
    if (zoomSetting_ != Zoom::Percentage) relayout();
}

}  // namespace forms
