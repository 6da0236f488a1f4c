#pragma once
// A one-off article that is not in the price list: description, code and prices typed at
// the counter, then a confirmation. Fills the current article, puts the sale screen back
// with the entry in its boxes and returns with NewArticleAdded = 1, SaleHasLines = 1 and
// AnswerKey 'Y' (sell it) or 'N' (drop it). The price list itself is never written.

namespace pos {

void NewArticlesScreen();

}  // namespace pos
