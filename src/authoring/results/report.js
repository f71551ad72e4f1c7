// Sorts the class table by the pupils' names or their scores, as its column headers are pressed.
'use strict';

(() => {
  const table = document.querySelector('.class-table');
  if (!table) return;
  const body = table.tBodies[0];
  // The rows' class order is zorvi's, the one of the workbook and the CSV file too.
  const byName = (a, b) => Number(a.dataset.nameOrder) - Number(b.dataset.nameOrder);
  const orders = {
    name: byName,
    score: (a, b) => Number(a.dataset.score) - Number(b.dataset.score),
  };
  // A first press sorts names from A and scores from the best.
  const firstDirection = {name: 'ascending', score: 'descending'};

  table.querySelector('thead').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-sort]');
    if (!button) return;
    const key = button.dataset.sort;
    const header = button.closest('th');
    const current = header.getAttribute('aria-sort');
    const direction = current === null || current === 'none' ? firstDirection[key]
                      : current === 'ascending' ? 'descending' : 'ascending';
    const rows = Array.from(body.rows);
    // Equal scores stay in the order of the names.
    rows.sort((a, b) => (direction === 'ascending' ? 1 : -1) * orders[key](a, b) || byName(a, b));
    body.append(...rows);
    for (const other of table.querySelectorAll('thead th[aria-sort]')) other.setAttribute('aria-sort', 'none');
    header.setAttribute('aria-sort', direction);
  });
})();
