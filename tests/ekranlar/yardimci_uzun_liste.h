#pragma once

// Scrolling a list that builds its rows as it scrolls.

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

// Scrolls to the end until `kurulan` reports `hedef` rows built (or gives up
// after enough turns for a few hundred rows); gives the number built.
inline qsizetype sonunaKadarKaydir(QScrollArea *kaydirma, const std::function<qsizetype()> &kurulan, qsizetype hedef)
{
    for (int i = 0; i < 30 && kurulan() < hedef; ++i) {
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    return kurulan();
}
