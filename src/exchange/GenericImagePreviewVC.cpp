/*
 * Stacks the picture above a right-aligned Close button, which closes the whole window around the
 * widget and not just the widget.
 */
#include "GenericImagePreviewVC.h"

#include "ui/common/ImageView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

GenericImagePreviewVC::GenericImagePreviewVC(QWidget* parent)
    : QWidget(parent), m_previewImageV(new ImageView(this)),
      m_closeButton(new QPushButton(tr("Close"), this))
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_previewImageV, 1);
    layout->addLayout(buttons);
    connect(m_closeButton, &QPushButton::clicked, this, &GenericImagePreviewVC::closeClick);
}

void GenericImagePreviewVC::setImage(const QImage& image, const QSize& limit)
{
    m_previewImageV->setImage(image);
    // Fits the limit but does not enlarge: at a limit of 800x600, 1600x600 becomes 800x300 and
    // 100x50 stays as it is. An empty image gets 1x1.
    m_previewImageV->setFixedSize(image.size()
                                      .scaled(limit, Qt::KeepAspectRatio)
                                      .boundedTo(image.size().expandedTo(QSize(1, 1))));
    adjustSize();
}

void GenericImagePreviewVC::closeClick()
{
    window()->close();
}
