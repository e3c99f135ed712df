// Hands each key pressed in a widget to a function, before the widget handles it.
#pragma once

#include <functional>

class QWidget;

void OnKeyPress(QWidget* widget, std::function<void(int key)> handler);
