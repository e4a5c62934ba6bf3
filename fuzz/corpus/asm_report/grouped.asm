#SYMVAR	counter	b1
#SYMVAR	second	b1
#SYMVAR	far	w7
