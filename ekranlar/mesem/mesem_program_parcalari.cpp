/*
 * Asks the leave question and implements an editable combo box whose suggestions are filtered anew
 * at each keystroke. The entries given at construction stay fixed in girdiler_, while model_ holds
 * the subset offered by the completer. Typed text goes through suz into that model, then out as
 * yazildi, and only then is the popup opened. An event filter on the popup forwards presses made
 * beside it.
 */
#include "ekranlar/mesem/mesem_program_parcalari.h"

#include "bilesenler/kutular.h"
#include "cekirdek/mesem/mesem_program_taslagi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QWindow>

namespace mesem_program_parcalari {

QCoro::Task<bool> kaydetmedenCikilsinMi(QWidget *baglam)
{
    co_return co_await ortak::sor(baglam, QStringLiteral("Program kaydedilmedi"),
                                  QStringLiteral("Kaydedilmemiş değişiklik var. Çıkarsanız kaybolur."),
                                  QStringLiteral("Geri dön"), QStringLiteral("Kaydetmeden çık"));
}

} // namespace mesem_program_parcalari

SuzulenSecim::SuzulenSecim(const QStringList &girdiler, int enCok, QWidget *ebeveyn)
    : QComboBox(ebeveyn), girdiler_(girdiler)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
    addItems(girdiler);
    // Adding items to an empty combo box selects the first one; this clears that, so the field
    // starts blank.
    setCurrentIndex(-1);
    lineEdit()->setMaxLength(enCok);
    model_ = new QStringListModel(girdiler, this);
    tamamlayici_ = new QCompleter(model_, this);
    // The model is already filtered, so the completer must show it whole; its usual prefix match
    // would drop entries that contain the text further in.
    tamamlayici_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    tamamlayici_->setCaseSensitivity(Qt::CaseSensitive);
    setCompleter(tamamlayici_);
    // The completer closes its list at a press beside it and keeps the
    // press; this filter, put on after the completer's, runs first and hands
    // the press on to what it was aimed at in the dialog.
    tamamlayici_->popup()->setAttribute(Qt::WA_NoMouseReplay);
    tamamlayici_->popup()->installEventFilter(this);
    // textEdited fires for typing only. The model is filtered before yazildi goes out, so a
    // listener that calls suzulen gets the new list.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &m) {
        suz(m);
        Q_EMIT yazildi(m);
        if (!model_->stringList().isEmpty() && hasFocus())
            tamamlayici_->complete();
    });
    // The completer hands over the text, so its position is looked up in the full list: with A, B,
    // C narrowed to C, picking C emits 2, not 0. A repeated text gives its first position.
    connect(tamamlayici_, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &m) {
        const qsizetype i = girdiler_.indexOf(m);
        if (i >= 0)
            Q_EMIT secildi(int(i));
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && i < girdiler_.size())
            Q_EMIT secildi(i);
    });
}

bool SuzulenSecim::eventFilter(QObject *nesne, QEvent *olay)
{
    QWidget *oneriler = tamamlayici_->popup();
    if (nesne != oneriler || olay->type() != QEvent::MouseButtonPress)
        return QComboBox::eventFilter(nesne, olay);
    const auto *m = static_cast<QMouseEvent *>(olay);
    if (oneriler->rect().contains(m->position().toPoint()))
        return QComboBox::eventFilter(nesne, olay);
    // A press beside the suggestions (a class chip, the field itself) closes
    // them and acts where it was made, as it would have without them.
    oneriler->hide();
    const QWidget *hedef = QApplication::widgetAt(m->globalPosition().toPoint());
    QWindow *pencere = window()->windowHandle();
    // A press that landed on another window or outside the application only closes the list. The
    // window handle is null until the native window exists.
    if (hedef && hedef->window() == window() && pencere) {
        const QPointF yer = pencere->mapFromGlobal(m->globalPosition());
        QMouseEvent basma(QEvent::MouseButtonPress, yer, yer, m->globalPosition(), m->button(), m->buttons(),
                          m->modifiers(), m->pointingDevice());
        basma.setTimestamp(m->timestamp());
        // Sent to the window rather than to the widget, so Qt delivers it like a real press, in
        // window coordinates.
        QCoreApplication::sendEvent(pencere, &basma);
    }
    return true;
}

QString SuzulenSecim::metin() const
{
    return lineEdit()->text();
}

// setText does not emit textEdited, so filling the field from code neither filters, emits yazildi
// nor opens the list.
void SuzulenSecim::setMetin(const QString &metin)
{
    lineEdit()->setText(metin);
}

// Filtering starts from the full list each time, so deleting characters brings entries back.
void SuzulenSecim::suz(const QString &metin)
{
    model_->setStringList(mesem_program::suz(girdiler_, metin));
}

QStringList SuzulenSecim::suzulen() const
{
    return model_->stringList();
}
