/*
 * Looks up the image named in a text field and draws it, either as it is or after one of two
 * fitting functions. The field is read at each click, so an edited name takes effect with the next
 * button pressed. The fitting tests end in one helper that draws the result and writes its size in
 * the read-only field; the plain test leaves that field alone, so an earlier size stays there.
 */
#include "AGTestView.h"

#include "ui/common/ImageView.h"
#include "ui/common/NamedImages.h"
#include "util/ImageUtils.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AGTestView::AGTestView(QWidget* parent)
    : QWidget(parent), m_textCtl(new QLineEdit(QStringLiteral("1"))), m_imageView(new ImageView),
      m_logCtl(new QLineEdit)
{
    m_logCtl->setReadOnly(true);
    m_imageView->setMinimumSize(300, 200);
    auto* buttons = new QHBoxLayout;
    // A row added here gets its button and connection from the loop below; handlers must take and
    // return nothing.
    const QList<std::pair<QString, void (AGTestView::*)()>> tests = {
        {QStringLiteral("Test 1"), &AGTestView::test1Handler},
        {QStringLiteral("Test 2"), &AGTestView::test2Handler},
        {QStringLiteral("Test 3"), &AGTestView::test3Handler}};
    for (const auto& [title, handler] : tests) {
        auto* button = new QPushButton(title);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textCtl);
    layout->addLayout(buttons);
    layout->addWidget(m_imageView, 1);
    layout->addWidget(m_logCtl);
}

void AGTestView::test1Handler()
{
    m_imageView->setImage(NamedImages::image(m_textCtl->text()));
}

void AGTestView::test2Handler()
{
    showResult(
        ImageUtils::imageByBestFitForSize(NamedImages::image(m_textCtl->text()), QSize(100, 300)));
}

void AGTestView::test3Handler()
{
    showResult(ImageUtils::resizedToSizeUsingScalingMode(NamedImages::image(m_textCtl->text()),
                                                         QSize(700, 500), 1));
}

void AGTestView::showResult(const QImage& image)
{
    m_imageView->setImage(image);
    m_logCtl->setText(QStringLiteral("W = %1  H = %2").arg(image.width()).arg(image.height()));
}
