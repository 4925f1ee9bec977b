#pragma once

class QWidget;
class TURLMemo;

// The preview note's sample text: a transparent link-aware memo without
// scroll bars, wrapping at its width, holding Japanese and Latin text and a
// link. AOwner owns it.
TURLMemo *CreateSampleMemo(QWidget *AOwner);
